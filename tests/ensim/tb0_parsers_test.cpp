// tb0 header parsers: the kinds' own keywords and the chain beneath them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/EF_Module.hpp"
#include "header_test_support.hpp"
#include "textio/channels_testing.hpp"

namespace {

using namespace ensim;
using headertest::call;
using headertest::console_of;
using headertest::failure_of;
using headertest::fresh;
using headertest::Rest;

// Every tb0 parser on a freshly set-up record of its kind; `table` reaches
// the TB0Param part.
struct Tb0Kind {
  const char* name;
  // The parse function gets the keyword and a Rest by reference, so each call needs a Rest of its
  // own.
  std::function<std::int32_t(std::string_view, Rest&)> parse;
  std::function<TB0Param&()> table;
};

// One record of each tb0 kind, each set up in the constructor. As a fixture member, a new Records
// is built for every test.
struct Records {
  std::unique_ptr<TB0Param> base = fresh<TB0Param>();
  std::unique_ptr<FlowParam> flow = fresh<FlowParam>();
  std::unique_ptr<Temp2Param> temp2 = fresh<Temp2Param>();
  std::unique_ptr<RagParam> rag = fresh<RagParam>();
  std::unique_ptr<ResvParam> resv = fresh<ResvParam>();
  std::unique_ptr<ResvInParam> resvin = fresh<ResvInParam>();
  std::unique_ptr<DivParam> div = fresh<DivParam>();
  std::unique_ptr<CourseParam> course = fresh<CourseParam>();
  std::unique_ptr<LvlParam> lvl = fresh<LvlParam>();

  Records() {
    INITTB0PARAM(*base);
    INITFLOWPARAM(*flow);
    INITTEMP2PARAM(*temp2);
    INITRAGPARAM(*rag);
    INITRESVPARAM(*resv);
    INITRESVINPARAM(*resvin);
    INITDIVPARAM(*div);
    INITCOURSEPARAM(*course);
    INITLVLPARAM(*lvl);
  }

  // Every lambda captures this, so the returned list is usable only while this Records exists.
  std::vector<Tb0Kind> kinds() {
    return {
        {"tb0", [this](auto k, Rest& s) { return call(PARSETB0PARAM, *base, k, s); },
         [this]() -> TB0Param& { return *base; }},
        {"flow", [this](auto k, Rest& s) { return call(PARSEFLOWPARAM, *flow, k, s); },
         [this]() -> TB0Param& { return flow->tb0p; }},
        {"temp2", [this](auto k, Rest& s) { return call(PARSETEMP2PARAM, *temp2, k, s); },
         [this]() -> TB0Param& { return temp2->tb0p; }},
        {"rag", [this](auto k, Rest& s) { return call(PARSERAGPARAM, *rag, k, s); },
         [this]() -> TB0Param& { return rag->tb0p; }},
        {"resv", [this](auto k, Rest& s) { return call(PARSERESVPARAM, *resv, k, s); },
         [this]() -> TB0Param& { return resv->tb0p; }},
        {"resvin", [this](auto k, Rest& s) { return call(PARSERESVINPARAM, *resvin, k, s); },
         [this]() -> TB0Param& { return resvin->tb0p; }},
        {"div", [this](auto k, Rest& s) { return call(PARSEDIVPARAM, *div, k, s); },
         [this]() -> TB0Param& { return div->tb0p; }},
        {"course", [this](auto k, Rest& s) { return call(PARSECOURSEPARAM, *course, k, s); },
         [this]() -> TB0Param& { return course->tb0p; }},
        {"lvl", [this](auto k, Rest& s) { return call(PARSELVLPARAM, *lvl, k, s); },
         [this]() -> TB0Param& { return lvl->tb0p; }},
    };
  }
};

class Tb0Parsers : public ::testing::Test {
 protected:
  void SetUp() override { textio::reset_for_tests(); }
  Records rec;
};

// Each kind has to reach the table keywords (:deltat, :unitconversion, :name), the identity
// keyword (:application) and the coordinate keyword (:zone). The unknown list includes ":DeltaT",
// so keyword matching is case-sensitive. An empty value returns -1.
TEST_F(Tb0Parsers, EveryKindReachesTheWholeChain) {
  for (Tb0Kind& kind : rec.kinds()) {
    auto parse = [&](const char* k, const char* v) {
      Rest s(v);
      return kind.parse(k, s);
    };
    EXPECT_EQ(parse(":deltat", "24"), 1) << kind.name;
    EXPECT_EQ(parse(":unitconversion", "1.0000000"), 1) << kind.name;
    EXPECT_EQ(parse(":name", "daily_precip"), 1) << kind.name;
    EXPECT_EQ(parse(":application", "EnSimHydrologic"), 1) << kind.name;
    EXPECT_EQ(parse(":zone", "17"), 1) << kind.name;
    for (const char* unknown : {":sourcefile", ":startdate", ":starttime", ":columnmetadata", ":endcolumnmetadata",
                                ":endheader", ":columnunits", ":DeltaT"}) {
      EXPECT_EQ(parse(unknown, "x"), 0) << kind.name << " " << unknown;
    }
    EXPECT_EQ(parse(":deltat", ""), -1) << kind.name;
    const TB0Param& t = kind.table();
    EXPECT_EQ(t.deltaT, 24) << kind.name;
    EXPECT_EQ(t.unitConversion, 1.0F) << kind.name;
    EXPECT_EQ(t.name, "daily_precip") << kind.name;
    // In the tb0 chain, :name fills the table's own name. The identity name stays "Unknown".
    EXPECT_EQ(t.ep.name, "Unknown") << kind.name << ": a tb0 :name never reaches the identity";
    EXPECT_EQ(t.ep.application, "EnSimHydrologic") << kind.name;
    EXPECT_EQ(t.csp.zone, 17) << kind.name;
  }
}

TEST_F(Tb0Parsers, UnitConversionStaysZeroWithoutItsLine) {
  // Without a :unitconversion line, the table factor stays 0 from set-up. A table does not get the
  // factor of 1 that a grid does.
  EXPECT_EQ(call(PARSERAGPARAM, *rec.rag, ":deltat", "24"), 1);
  EXPECT_EQ(rec.rag->tb0p.unitConversion, 0.0F);
}

TEST_F(Tb0Parsers, TableNameIsThirtyCharacters) {
  // The table name keeps 30 characters: 40 'n's plus 'x' are cut to 30 'n's.
  EXPECT_EQ(call(PARSETB0PARAM, *rec.base, ":name", std::string(40, 'n') + "x"), 1);
  EXPECT_EQ(rec.base->name.view(), std::string(30, 'n'));
  // A direct call of the identity parser is the only way to its name.
  EXPECT_EQ(call(PARSEENSIMPARAMTB0, *rec.base, ":name", "other"), 1);
  EXPECT_EQ(rec.base->ep.name, "other");
}

TEST_F(Tb0Parsers, FlowKeywords) {
  EXPECT_EQ(call(PARSEFLOWPARAM, *rec.flow, ":fillflag", "yes"), 1);
  // The fill flag keeps two characters, so "yes" becomes "ye". A value of only blanks and a tab
  // returns -1 and leaves routingDeltaT at 0. The rag chain knows neither flow keyword.
  EXPECT_EQ(rec.flow->fillFlag.view(), "ye");
  EXPECT_EQ(call(PARSEFLOWPARAM, *rec.flow, ":routingdeltat", " \t"), -1);
  EXPECT_EQ(rec.flow->routingDeltaT, 0);
  EXPECT_EQ(call(PARSEFLOWPARAM, *rec.flow, ":routingdeltat", "6"), 1);
  EXPECT_EQ(rec.flow->routingDeltaT, 6);
  EXPECT_EQ(call(PARSERAGPARAM, *rec.rag, ":fillflag", "yes"), 0);
  EXPECT_EQ(call(PARSERAGPARAM, *rec.rag, ":routingdeltat", "6"), 0);
}

TEST_F(Tb0Parsers, WrongFileTypeNamesTheTableFamily) {
  // The found type is printed padded to 128 characters ("r2c" followed by 125 blanks). The call
  // returns -1 but still stores "r2c" as the file type.
  std::string out = console_of([&] { EXPECT_EQ(call(PARSERAGPARAM, *rec.rag, ":filetype", "r2c ASCII"), -1); });
  EXPECT_EQ(out, "ERROR in file: \nExpected: TB0 Found: r2c" + std::string(125, ' ') + "\n");
  EXPECT_EQ(rec.rag->tb0p.ep.fileType, "r2c");
}

TEST_F(Tb0Parsers, UnreadableNumbersEndTheRun) {
  // Integer fields refuse "1.5", "abc" and "17T", and the real factor refuses "one". Each of these
  // ends the run with a nonzero failure instead of returning a code.
  EXPECT_NE(failure_of([&] { call(PARSERAGPARAM, *rec.rag, ":deltat", "1.5"); }), 0);
  EXPECT_NE(failure_of([&] { call(PARSEFLOWPARAM, *rec.flow, ":routingdeltat", "abc"); }), 0);
  EXPECT_NE(failure_of([&] { call(PARSETB0PARAM, *rec.base, ":unitconversion", "one"); }), 0);
  EXPECT_NE(failure_of([&] { call(PARSELVLPARAM, *rec.lvl, ":zone", "17T"); }), 0);
}

}  // namespace
