// A converter header that reaches the library by a relative path: the layer
// check must name it.
#include "../common/EF_Module.hpp"
