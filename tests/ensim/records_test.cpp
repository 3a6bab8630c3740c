// Header records: set-up defaults, what set-up leaves alone, ISLATLONG.
#include <gtest/gtest.h>

#include <memory>

#include "common/EF_Module.hpp"
#include "textio/run_end.hpp"

namespace {

using namespace ensim;

// Records hold a 1000-entry attribute list: keep them off the stack.
template <class T>
std::unique_ptr<T> fresh() {
  return std::make_unique<T>();
}

// After set-up, every identity text reads "Unknown" and no attributes are counted.
void expect_identity_unknown(const EnSimParam& ep) {
  for (auto* t : {&ep.application, &ep.writtenBy, &ep.creationDate, &ep.dataType}) EXPECT_EQ(*t, "Unknown");
  EXPECT_EQ(ep.fileType, "Unknown");
  EXPECT_EQ(ep.version, "Unknown");
  EXPECT_EQ(ep.name, "Unknown");
  EXPECT_EQ(ep.attCount, 0);
}

TEST(SetUp, GridAndTableDefaults) {
  auto r2c = fresh<R2CParam>();
  INITR2CPARAM(*r2c);
  expect_identity_unknown(r2c->ep);
  EXPECT_EQ(r2c->unitConversion, 1.0F);
  EXPECT_EQ(r2c->csp.projection, "Cartesian");
  EXPECT_EQ(r2c->csp.ellipsoid, "Unknown");
  EXPECT_EQ(r2c->surveyDate, "Unknown");
  EXPECT_EQ(r2c->surveyTime, "Unknown");

  auto tb0 = fresh<TB0Param>();
  // The values are set before INIT so the test proves set-up overwrites them instead of relying on
  // how the record was constructed.
  tb0->unitConversion = 5.0F;
  tb0->deltaT = 7;
  INITTB0PARAM(*tb0);
  EXPECT_EQ(tb0->unitConversion, 0.0F);  // a table's factor is 0, a grid's 1
  EXPECT_EQ(tb0->deltaT, 0);
  EXPECT_EQ(tb0->csp.zone, 0);
}

TEST(SetUp, FlowFillFlagIsNAndBlank) {
  auto flow = fresh<FlowParam>();
  flow->fillFlag = "yy";
  flow->routingDeltaT = 3;
  INITFLOWPARAM(*flow);
  // The two-character fill flag is set to 'n' followed by a blank.
  EXPECT_EQ(flow->fillFlag.view(), "n ");
  EXPECT_EQ(flow->routingDeltaT, 0);
  expect_identity_unknown(flow->tb0p.ep);
}

TEST(SetUp, ShedDefaultsKeepSourceFileName) {
  auto shed = fresh<ShedParam>();
  shed->sourceFileName = "basin.map";
  shed->classCount = 9;
  shed->debugGridNo = 4;
  shed->elevConversion = 3.0F;
  // Counts and factors go back to their defaults, and the embedded grid is set up too (its factor
  // becomes 1). The source file name survives set-up.
  INITSHEDPARAM(*shed);
  EXPECT_EQ(shed->elevConversion, 1.0F);
  EXPECT_EQ(shed->classCount, 0);
  EXPECT_EQ(shed->debugGridNo, 0);
  EXPECT_EQ(shed->nominalGridSize_AL, 0.0F);
  EXPECT_EQ(shed->sourceFileName, "basin.map");
  EXPECT_EQ(shed->r2cp.unitConversion, 1.0F);
}

TEST(SetUp, LeavesFieldsNoSetUpWrites) {
  auto rain = fresh<RainParam>();
  rain->r2cp.ep.fileFormat = 1;
  rain->r2cp.ep.attCount = 2;
  rain->r2cp.ep.att(1).name = "Rain";
  rain->r2cp.ep.att(1).VAL.allocate(4);
  rain->r2cp.name = "grid";
  rain->r2cp.attributeUnits = "mm";
  rain->rainInt1 = 5;
  // Set-up zeroes attCount but leaves the file format, the attribute entries with their allocated
  // VAL, the grid name and the units. A reused record still carries them afterwards.
  INITRAINPARAM(*rain);
  EXPECT_EQ(rain->r2cp.ep.fileFormat, 1);
  EXPECT_EQ(rain->r2cp.ep.attCount, 0);
  EXPECT_EQ(rain->r2cp.ep.att(1).name, "Rain");
  EXPECT_EQ(rain->r2cp.ep.att(1).VAL.size(), 4U);
  EXPECT_EQ(rain->r2cp.name, "grid");
  EXPECT_EQ(rain->r2cp.attributeUnits, "mm");
  EXPECT_EQ(rain->rainInt1, 0);

  auto lvl = fresh<LvlParam>();
  lvl->tb0p.name = "levels";
  INITLVLPARAM(*lvl);
  EXPECT_EQ(lvl->tb0p.name, "levels");

  auto swe = fresh<SWEParam>();
  swe->initHeatDeficit = 2.5F;
  INITSWEPARAM(*swe);
  EXPECT_EQ(swe->initHeatDeficit, 0.0F);
}

TEST(SetUp, AttributeEntryPoint) {
  // INITATTRIBUTE puts "Unknown" in the name and units fields, zeroes the numbers, and leaves VAL
  // unallocated.
  Attribute a;
  a.number = 3;
  a.unparsedInt = 4;
  INITATTRIBUTE(a);
  EXPECT_EQ(a.name, "Unknown");
  EXPECT_EQ(a.units, "Unknown");
  EXPECT_EQ(a.number, 0);
  EXPECT_EQ(a.unparsedInt, 0);
  EXPECT_FALSE(a.VAL.allocated());
}

TEST(Allocatable, SecondAllocationEndsTheRun) {
  Allocatable<float> v;
  // A zero-length allocation still counts as allocated. Any later allocate ends the run with
  // failure 151.
  v.allocate(0);
  EXPECT_TRUE(v.allocated());
  try {
    v.allocate(3);
    FAIL() << "no failure";
  } catch (const textio::RunFailure& f) {
    EXPECT_EQ(f.number, 151);
    EXPECT_EQ(f.message, "allocatable array is already allocated");
  }
}

// ISLATLONG compares a lower-cased copy of the projection with "latlong". Abbreviations, added
// characters and a leading blank all fail.
TEST(IsLatLong, OnlyTheSevenLetterWordInAnyCase) {
  CoordSysParam c;
  for (const char* p : {"latlong", "LATLONG", "LatLong"}) {
    c.projection = p;
    EXPECT_TRUE(ISLATLONG(c)) << p;
  }
  for (const char* p : {"Cartesian", "LL", "UTM", "latlongX", " latlong"}) {
    c.projection = p;
    EXPECT_FALSE(ISLATLONG(c)) << p;
  }
  EXPECT_EQ(c.projection, " latlong");  // the test lower-cases a copy only
}

TEST(KindsAsBases, AKindPassesWhereItsBaseIsExpected) {
  // A kind record can be passed to ISLATLONG, INITENSIMPARAM and INITTB0PARAM as if it were the
  // base. Viewed as EnSimParam, the rag record is the very same object as its embedded tb0p.ep.
  auto shed = fresh<ShedParam>();
  INITSHEDPARAM(*shed);
  EXPECT_FALSE(ISLATLONG(*shed));
  INITENSIMPARAM(*shed);
  auto rag = fresh<RagParam>();
  INITTB0PARAM(*rag);
  EXPECT_EQ(&static_cast<EnSimParam&>(*rag), &rag->tb0p.ep);
}

}  // namespace
