// The EnSim file library.
#include "common/EF_ParseUtilities.hpp"
