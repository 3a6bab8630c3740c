// The EnSim file library: every public header, for a host that reads EnSim files.
#pragma once

#include "common/EF_ColumnMetaData.hpp"
#include "common/EF_Event.hpp"
#include "common/EF_Navigation.hpp"
#include "common/EF_ParseUtilities.hpp"
#include "common/EF_Parsers.hpp"
#include "common/EF_R2CParsers.hpp"
#include "common/EF_Records.hpp"
#include "common/EF_TimeStamp.hpp"
