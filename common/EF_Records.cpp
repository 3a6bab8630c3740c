/*
 * Gives the EnSim header records their defaults before a header is read. Each kind's set-up
 * routine first sets up the record it extends, which in turn sets up the identity and coordinate
 * system, and then writes its own fields. Texts default to "Unknown", while counts, sizes and
 * spares default to zero. ISLATLONG reads a coordinate system, and fail_already_allocated is the
 * failure path of Allocatable::allocate.
 */
#include "common/EF_Records.hpp"

#include "common/EF_ParseUtilities.hpp"
#include "textio/list_read.hpp"
#include "textio/run_end.hpp"

namespace ensim {

void fail_already_allocated() { textio::fail(textio::kAlreadyAllocated, textio::kInternalUnit); }

void INITENSIMPARAM(EnSimParam& header) {
  header.fileType = "Unknown";
  header.application = "Unknown";
  header.writtenBy = "Unknown";
  header.creationDate = "Unknown";
  header.dataType = "Unknown";
  header.version = "Unknown";
  header.name = "Unknown";
  // Only the count is reset: old ATTLIST entries stay, but they fall outside 1..attCount, and the
  // next ":attributename" line appends at entry 1 again.
  header.attCount = 0;
}

void INITCOORDSYSPARAM(CoordSysParam& header) {
  header.projection = "Cartesian";
  header.ellipsoid = "Unknown";
  header.zone = 0;
}

void INITATTRIBUTE(Attribute& attribute) {
  attribute.name = "Unknown";
  attribute.units = "Unknown";
  attribute.number = 0;
  // VAL is left as it was, so an array that is already allocated stays allocated, and a later
  // allocate of it ends the run.
  attribute.unparsedInt = 0;
}

void INITR2CPARAM(R2CParam& header) {
  INITENSIMPARAM(header.ep);
  INITCOORDSYSPARAM(header.csp);
  header.xCount = 0;
  header.yCount = 0;
  header.unparsedInt1 = 0;
  header.xDelta = 0.0F;
  header.yDelta = 0.0F;
  header.xOrigin = 0.0F;
  header.yOrigin = 0.0F;
  header.angle = 0.0F;
  header.unitConversion = 1.0F;
  header.unparsedInt2 = 0;
  header.surveyDate = "Unknown";
  header.surveyTime = "Unknown";
}

void INITSHEDPARAM(ShedParam& header) {
  INITR2CPARAM(header.r2cp);
  header.nominalGridSize_AL = 0.0F;
  header.contourInterval = 0.0F;
  // Here elevConversion becomes 1, while the struct's own initializer gives 0, so a record used
  // without INITSHEDPARAM reads 0.
  header.elevConversion = 1.0F;
  header.classCount = 0;
  header.numRiverClasses = 0;
  header.totalNumOfGrids = 0;
  header.numGridsInBasin = 0;
  header.debugGridNo = 0;
}

void INITRAINPARAM(RainParam& header) {
  INITR2CPARAM(header.r2cp);
  header.rainInt1 = 0;
  header.rainInt2 = 0;
}

void INITTEMPPARAM(TempParam& header) { INITR2CPARAM(header.r2cp); }
void INITGSMPARAM(GSMParam& header) { INITR2CPARAM(header.r2cp); }

void INITSWEPARAM(SWEParam& header) {
  INITR2CPARAM(header.r2cp);
  header.initHeatDeficit = 0.0F;
}

void INITTB0PARAM(TB0Param& header) {
  INITENSIMPARAM(header.ep);
  INITCOORDSYSPARAM(header.csp);
  header.deltaT = 0;
  // Unlike a grid's, a table's conversion factor defaults to 0.
  header.unitConversion = 0.0F;
}

void INITFLOWPARAM(FlowParam& header) {
  INITTB0PARAM(header.tb0p);
  header.routingDeltaT = 0;
  header.fillFlag = "n";
}

void INITTEMP2PARAM(Temp2Param& header) { INITTB0PARAM(header.tb0p); }
void INITCOURSEPARAM(CourseParam& header) { INITTB0PARAM(header.tb0p); }
void INITRAGPARAM(RagParam& header) { INITTB0PARAM(header.tb0p); }
void INITRESVPARAM(ResvParam& header) { INITTB0PARAM(header.tb0p); }
void INITLVLPARAM(LvlParam& header) { INITTB0PARAM(header.tb0p); }
void INITDIVPARAM(DivParam& header) { INITTB0PARAM(header.tb0p); }
void INITRESVINPARAM(ResvInParam& header) { INITTB0PARAM(header.tb0p); }

bool ISLATLONG(const CoordSysParam& coordSys) {
  // A 12-character copy, so lower-casing never changes the caller's record.
  Text<12> PROJSTRING = coordSys.projection;
  TOLOWERCASE(PROJSTRING);
  // Both tests are needed: "LatLong" lower-cases to "latlong" with trimmed length 7 and matches,
  // while "latlongx" has length 8 and fails even though its first 7 characters match.
  return PROJSTRING.len_trim() == 7 && PROJSTRING.sub(1, 7) == "latlong";
}

}  // namespace ensim
