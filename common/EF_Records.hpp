// EnSim header records: what a reader takes from the header of an r2c grid
// file or a tb0 table file, with their set-up routines.
//
// A kind begins with the record it extends (its first member), so every
// routine written for the base accepts the kind: pass `kind.r2cp` or
// `kind.tb0p` explicitly, or the kind itself, which converts to a reference
// to any of its bases. Fields a set-up routine does not write keep whatever
// the record held; a fresh record starts them blank or zero.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "textio/text.hpp"

namespace ensim {

using textio::Text;

// A value array that is either unallocated or holds exactly the elements it
// was allocated with. Allocating it twice ends the run with failure 151, as
// the grid loader's contract requires. Elements count from 1.
template <class T>
class Allocatable {
 public:
  bool allocated() const { return allocated_; }
  // Ends the run with "allocatable array is already allocated" when allocated.
  void allocate(std::size_t n);
  void deallocate() {
    v_.clear();
    v_.shrink_to_fit();
    allocated_ = false;
  }
  std::size_t size() const { return v_.size(); }
  T& operator()(std::size_t i) { return v_[i - 1]; }
  const T& operator()(std::size_t i) const { return v_[i - 1]; }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  const std::vector<T>& values() const { return v_; }

 private:
  std::vector<T> v_;
  bool allocated_ = false;
};

// One grid attribute, the element of an EnSimParam's attribute list.
struct Attribute {
  Text<64> name;
  Text<16> units;
  std::int32_t number = 0;
  std::int32_t unparsedInt = 0;
  Allocatable<float> VAL;  // xCount x yCount values, row j at (j-1)*xCount+1 .. j*xCount
};

// The list has no room beyond this many attributes.
constexpr std::int32_t kMaxAttributes = 1000;

// File identity and attribute list.
struct EnSimParam {
  // Entry k (from 1) is ATTLIST[k - 1]; entries 1 to attCount are in use, in
  // the order of their ":attributename" lines.
  std::array<Attribute, kMaxAttributes> ATTLIST;
  std::int32_t attCount = 0;
  std::int32_t fileFormat = 0;  // 0 ascii, 1 binary
  Text<8> fileType;
  Text<32> application;
  Text<32> writtenBy;
  Text<32> creationDate;
  Text<32> dataType;
  Text<16> version;
  Text<64> name;

  Attribute& att(std::int32_t k) { return ATTLIST[static_cast<std::size_t>(k - 1)]; }
  const Attribute& att(std::int32_t k) const { return ATTLIST[static_cast<std::size_t>(k - 1)]; }
};

// Coordinate system.
struct CoordSysParam {
  Text<12> projection;
  Text<12> ellipsoid;
  std::int32_t zone = 0;
};

// ---- r2c grids ------------------------------------------------------------

struct R2CParam {
  EnSimParam ep;
  CoordSysParam csp;
  std::int32_t xCount = 0;
  std::int32_t yCount = 0;
  std::int32_t unparsedInt1 = 0;
  float xDelta = 0.0F;
  float yDelta = 0.0F;
  float xOrigin = 0.0F;
  float yOrigin = 0.0F;
  float angle = 0.0F;
  float unitConversion = 0.0F;
  std::int32_t unparsedInt2 = 0;
  Text<32> surveyDate;
  Text<32> surveyTime;
  // The grid's own name, filled only by the precipitation kind's ":name"
  // (the other kinds' ":name" lines fill ep.name).
  Text<64> name;
  Text<32> attributeUnits;

  operator EnSimParam&() { return ep; }                  // NOLINT: a kind is passed as its base
  operator const EnSimParam&() const { return ep; }      // NOLINT
  operator CoordSysParam&() { return csp; }              // NOLINT
  operator const CoordSysParam&() const { return csp; }  // NOLINT
};

// The bases every r2c kind converts to.
#define ENSIM_R2C_KIND_BASES                                              \
  operator R2CParam&() { return r2cp; }                      /* NOLINT */ \
  operator const R2CParam&() const { return r2cp; }          /* NOLINT */ \
  operator EnSimParam&() { return r2cp.ep; }                 /* NOLINT */ \
  operator const EnSimParam&() const { return r2cp.ep; }     /* NOLINT */ \
  operator CoordSysParam&() { return r2cp.csp; }             /* NOLINT */ \
  operator const CoordSysParam&() const { return r2cp.csp; } /* NOLINT */

// Watershed grid.
struct ShedParam {
  R2CParam r2cp;
  float nominalGridSize_AL = 0.0F;
  float contourInterval = 0.0F;
  float elevConversion = 0.0F;
  std::int32_t classCount = 0;
  std::int32_t numRiverClasses = 0;
  std::int32_t totalNumOfGrids = 0;
  std::int32_t numGridsInBasin = 0;
  std::int32_t debugGridNo = 0;
  Text<128> sourceFileName;
  ENSIM_R2C_KIND_BASES
};

// Precipitation grid.
struct RainParam {
  R2CParam r2cp;
  std::int32_t rainInt1 = 0;
  std::int32_t rainInt2 = 0;
  ENSIM_R2C_KIND_BASES
};

// Temperature grid.
struct TempParam {
  R2CParam r2cp;
  ENSIM_R2C_KIND_BASES
};

struct GSMParam {
  R2CParam r2cp;
  ENSIM_R2C_KIND_BASES
};

// Snow water equivalent grid.
struct SWEParam {
  R2CParam r2cp;
  float initHeatDeficit = 0.0F;
  ENSIM_R2C_KIND_BASES
};

#undef ENSIM_R2C_KIND_BASES

// ---- tb0 tables -----------------------------------------------------------

struct TB0Param {
  EnSimParam ep;
  CoordSysParam csp;
  float unitConversion = 0.0F;
  std::int32_t deltaT = 0;  // time step in hours
  // The table's own name: a tb0 ":name" line always lands here, never in ep.name.
  Text<30> name;

  operator EnSimParam&() { return ep; }                  // NOLINT
  operator const EnSimParam&() const { return ep; }      // NOLINT
  operator CoordSysParam&() { return csp; }              // NOLINT
  operator const CoordSysParam&() const { return csp; }  // NOLINT
};

#define ENSIM_TB0_KIND_BASES                                              \
  operator TB0Param&() { return tb0p; }                      /* NOLINT */ \
  operator const TB0Param&() const { return tb0p; }          /* NOLINT */ \
  operator EnSimParam&() { return tb0p.ep; }                 /* NOLINT */ \
  operator const EnSimParam&() const { return tb0p.ep; }     /* NOLINT */ \
  operator CoordSysParam&() { return tb0p.csp; }             /* NOLINT */ \
  operator const CoordSysParam&() const { return tb0p.csp; } /* NOLINT */

// Streamflow.
struct FlowParam {
  TB0Param tb0p;
  std::int32_t routingDeltaT = 0;
  Text<2> fillFlag;
  ENSIM_TB0_KIND_BASES
};

struct Temp2Param {
  TB0Param tb0p;
  ENSIM_TB0_KIND_BASES
};

struct CourseParam {
  TB0Param tb0p;
  ENSIM_TB0_KIND_BASES
};

// Precipitation: the kind of the "_rag.tb0" tables the converter writes.
struct RagParam {
  TB0Param tb0p;
  ENSIM_TB0_KIND_BASES
};

// Reservoir.
struct ResvParam {
  TB0Param tb0p;
  ENSIM_TB0_KIND_BASES
};

// Level.
struct LvlParam {
  TB0Param tb0p;
  ENSIM_TB0_KIND_BASES
};

// Diversion.
struct DivParam {
  TB0Param tb0p;
  ENSIM_TB0_KIND_BASES
};

// Reservoir inflow.
struct ResvInParam {
  TB0Param tb0p;
  ENSIM_TB0_KIND_BASES
};

#undef ENSIM_TB0_KIND_BASES

// ---- set-up routines -------------------------------------------------------
// Each gives its kind's fields their defaults after setting up its base.
// None touches ATTLIST, fileFormat, the r2c and tb0 own `name`,
// attributeUnits or sourceFileName.

void INITENSIMPARAM(EnSimParam& header);
void INITCOORDSYSPARAM(CoordSysParam& header);
void INITATTRIBUTE(Attribute& attribute);  // an entry point only: no set-up calls it

void INITR2CPARAM(R2CParam& header);
void INITSHEDPARAM(ShedParam& header);
void INITRAINPARAM(RainParam& header);
void INITTEMPPARAM(TempParam& header);
void INITGSMPARAM(GSMParam& header);
void INITSWEPARAM(SWEParam& header);

void INITTB0PARAM(TB0Param& header);
void INITFLOWPARAM(FlowParam& header);
void INITTEMP2PARAM(Temp2Param& header);
void INITCOURSEPARAM(CourseParam& header);
void INITRAGPARAM(RagParam& header);
void INITRESVPARAM(ResvParam& header);
void INITLVLPARAM(LvlParam& header);
void INITDIVPARAM(DivParam& header);
void INITRESVINPARAM(ResvInParam& header);

// True when the projection, lower-cased, is exactly "latlong".
bool ISLATLONG(const CoordSysParam& coordSys);

// ---- Allocatable ------------------------------------------------------------

void fail_already_allocated();  // failure 151

template <class T>
void Allocatable<T>::allocate(std::size_t n) {
  if (allocated_) fail_already_allocated();
  v_.assign(n, T{});
  allocated_ = true;
}

}  // namespace ensim
