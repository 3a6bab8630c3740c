#include "common/EF_Event.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "common/EF_KeywordTable.hpp"
#include "textio/channels.hpp"
#include "textio/list_read.hpp"
#include "textio/list_write.hpp"
#include "textio/run_end.hpp"

namespace ensim {

void INITEVENTPARAM(EventParam& header) {
  header.year = 0;
  header.month = 0;
  header.day = 0;
  header.hour = 0;
  header.deltaT_report = 1;
  header.spinupEvents = 0;
}

namespace {

using Flag = textio::Text<1>;

// What a row of the keyword table does with its value word.
enum class EventTarget : std::uint8_t {
  Integer,   // first value of the word into a 32-bit integer
  Real,      // first value into a single-precision real
  Flag,      // first character of the first value
  File,      // first value, cut to 60 characters, into a file-name slot
  FileRoot,  // the same, from the word's last path component
  Kenue,     // a flag that also decides ensimflg
  Unstored,  // recognised; a value word is required but never read
};

struct EventKey {
  std::string_view keyword;
  EventTarget kind;
  std::int32_t EventParam::*integer = nullptr;
  float EventParam::*real = nullptr;
  Flag EventParam::*flag = nullptr;
  int slot = 0;
};

constexpr EventKey I(std::string_view k, std::int32_t EventParam::*m) {
  return {k, EventTarget::Integer, m, nullptr, nullptr, 0};
}
constexpr EventKey R(std::string_view k, float EventParam::*m) {
  return {k, EventTarget::Real, nullptr, m, nullptr, 0};
}
constexpr EventKey F(std::string_view k, Flag EventParam::*m) { return {k, EventTarget::Flag, nullptr, nullptr, m, 0}; }
constexpr EventKey N(std::string_view k, int slot) { return {k, EventTarget::File, nullptr, nullptr, nullptr, slot}; }
constexpr EventKey Root(std::string_view k, int slot) {
  return {k, EventTarget::FileRoot, nullptr, nullptr, nullptr, slot};
}
constexpr EventKey Skip(std::string_view k) { return {k, EventTarget::Unstored, nullptr, nullptr, nullptr, 0}; }

using E = EventParam;

// In the order the model's own reader tests them. Two oddities are kept as
// the model has them, since its event files and readers expect them:
// ":clutterfile" and ":griddedmodelfile" share slot 12, and the mixed-case
// ":climateNormalsDiff" (reachable only by a caller that does not lower-case)
// writes slot 40, not slot 60.
constexpr std::array<EventKey, 115> kEventKeys{{
    I(":year", &E::year),
    I(":month", &E::month),
    I(":day", &E::day),
    I(":hour", &E::hour),
    R(":intsoilmoisture", &E::intSoilMoisture),
    R(":rainconvfactor", &E::rainConvFactor),
    R(":eventprecipscalefactor", &E::eventPrecipScaleFactor),
    R(":precipscalefactor", &E::precipScaleFactor),
    R(":eventsnowscalefactor", &E::eventSnowScaleFactor),
    R(":snowscalefactor", &E::snowScaleFactor),
    R(":eventtempscalefactor", &E::eventTempScaleFactor),
    R(":tempscalefactor", &E::tempScaleFactor),
    R(":disaggregate", &E::disaggregate),
    R(":hoursraindata", &E::hoursRainData),
    R(":hoursflowdata", &E::hoursFlowData),
    I(":deltat_report", &E::deltaT_report),
    I(":spinupevents", &E::spinupEvents),
    F(":snwflg", &E::snwflg),
    F(":sedflg", &E::sedflg),
    F(":vapflg", &E::vapflg),
    F(":smrflg", &E::smrflg),
    F(":resinflg", &E::resinflg),
    F(":tbcflg", &E::tbcflg),
    F(":resumflg", &E::resumflg),
    F(":contflg", &E::contflg),
    F(":routeflg", &E::routeflg),
    F(":crseflg", &E::crseflg),
    F(":ensimflg", &E::ensimflg),
    {":kenueflg", EventTarget::Kenue, nullptr, nullptr, &E::kenueflg, 0},
    F(":picflg", &E::picflg),
    F(":wetflg", &E::wetflg),
    F(":modelflg", &E::modelflg),
    F(":shdflg", &E::shdflg),
    F(":trcflg", &E::trcflg),
    F(":frcflg", &E::frcflg),
    F(":initflg", &E::initflg),
    F(":grdflg", &E::grdflg),
    F(":ntrlflg", &E::ntrlflg),
    F(":nudgeflg", &E::nudgeflg),
    F(":resetflg", &E::resetflg),
    F(":hdrflg", &E::hdrflg),
    F(":divertflg", &E::divertflg),
    F(":pafflg", &E::pafflg),
    F(":fliflg", &E::fliflg),
    F(":lakeflg", &E::lakeflg),
    F(":iceflg", &E::iceflg),
    F(":icerivflg", &E::icerivflg),
    F(":icelakeflg", &E::icelakeflg),
    F(":tb0flg", &E::tb0flg),
    F(":xmlflg", &E::xmlflg),
    F(":nbsflg", &E::nbsflg),
    F(":fewsflg", &E::fewsflg),
    F(":netcdfoutflg", &E::netcdfoutflg),
    Root(":basinfilename", 1),
    Root(":parfilename", 2),
    N(":pointdatalocations", 3),
    N(":pointprecip", 5),
    N(":streamflowdatafile", 6),
    N(":reservoirreleasefile", 7),
    N(":reservoirinflowfile", 8),
    N(":radarfile", 9),
    N(":griddedrainfile", 10),
    N(":rawradarfile", 11),
    N(":clutterfile", 12),
    N(":griddedmodelfile", 12),
    N(":snowcoverdepletioncurve", 13),
    N(":pointtemps", 14),
    N(":griddedtemperaturefile", 15),
    N(":griddednetradiation", 19),
    N(":pointnetradiation", 20),
    N(":griddedhumidity", 21),
    Skip(":griddedwind"),
    N(":griddedlongwave", 23),
    N(":griddedshortwave", 24),
    N(":griddedatmpressure", 25),
    N(":pointhumidity", 26),
    Skip(":pointwind"),
    N(":pointlongwave", 28),
    N(":pointshortwave", 29),
    N(":pointatmpressure", 30),
    N(":griddedrunoff", 31),
    N(":griddedrecharge", 32),
    N(":griddedleakage", 33),
    N(":griddedsnowfile", 34),
    N(":snowcoursefile", 35),
    N(":griddedinitsnowweq", 36),
    N(":griddedinitsoilmoisture", 37),
    N(":griddedinitlzs", 38),
    N(":pointsoilmoisture", 39),
    N(":waterqualitydatafile", 40),
    N(":climateNormalsDiff", 40),
    N(":channelparfile", 41),
    N(":pointsnow", 44),
    N(":pointdrain", 45),
    N(":pointdsnow", 46),
    N(":griddedsnow", 47),
    N(":griddeddrain", 48),
    N(":griddeddsnow", 49),
    N(":initlakelevel", 50),
    N(":griddedevaporation", 51),
    N(":diversionflowfile", 52),
    N(":observedlakelevel", 53),
    N(":observedswe", 54),
    I(":noeventstofollow", &E::noEventsToFollow),
    N(":flowinit", 55),
    N(":pointwindspd", 56),
    N(":pointwinddir", 57),
    N(":griddedwindspd", 58),
    N(":griddedwinddir", 59),
    N(":climatenormalsdiff", 60),
    N(":griddeddailydifference", 62),
    N(":pointhourlyprecip", 63),
    N(":pointdailyprecip", 64),
    N(":griddedhourlyprecip", 65),
    N(":griddeddailyprecip", 68),
}};

// Every row filled (a short initializer list would leave blank rows behind)
// and every slot inside the record.
static_assert(std::all_of(kEventKeys.begin(), kEventKeys.end(), [](const EventKey& k) {
  return k.keyword.size() > 1 && k.keyword[0] == ':' && k.slot <= EventParam::kFileNameSlots;
}));

const EventKey* find_event_key(TextIn KEYWORD, std::int32_t keyLen) {
  for (const EventKey& k : kEventKeys)
    if (keyword_is(KEYWORD, keyLen, k.keyword)) return &k;
  return nullptr;
}

// An older model build meeting a newer event file must not guess at a
// keyword it does not know: it tells the user and ends the run.
[[noreturn]] void unrecognised_keyword(std::string_view keyword) {
  constexpr int out = textio::kConsole;
  textio::write_list(out);
  textio::write_list(out, keyword);
  textio::write_list(out, "This key word is not recognized");
  textio::write_list(out, "Please update this program");
  textio::write_list(out, "to the latest version");
  textio::write_list(out);
  textio::write_list(out, "If this exec is an older version & you would");
  textio::write_list(out, "like to use it on a newer event file that has");
  textio::write_list(out, "keywords that have been added since this exec");
  textio::write_list(out, "was built, please edit the event files to");
  textio::write_list(out, "delete these unrecognized lines");
  textio::write_list(out, "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
  textio::write_list(out);
  textio::stop("Program aborted in EF_module @ 2763");
}

}  // namespace

std::int32_t PARSEEVENTPARAM(EventParam& header, TextIn KEYWORD, std::int32_t keyLen, TextIn subString) {
  const EventKey* key = find_event_key(KEYWORD, keyLen);
  if (key == nullptr) {
    const std::size_t n = keyLen > 0 ? std::min<std::size_t>(static_cast<std::size_t>(keyLen), KEYWORD.v.size()) : 0;
    unrecognised_keyword(KEYWORD.v.substr(0, n));
  }

  // The words after the first are of no use here.
  ValueWord value(subString.v);
  if (value.missing()) return -1;
  if (key->kind == EventTarget::Unstored) return 1;
  textio::Text<128>& word = value.word;
  // An empty quoted value ("") is a missing value, as in the header parsers,
  // not a read past the end of the word that ends the run.
  if (word.blank()) return -1;
  if (key->kind == EventTarget::FileRoot) {
    textio::Text<128> root;
    if (EXTRACTFILENAMEROOT(word, root) == 0) return -1;
    word = root;
  }

  const std::string_view text = word.view();
  switch (key->kind) {
    case EventTarget::Integer: textio::read_text(text, nullptr, header.*(key->integer)); break;
    case EventTarget::Real: textio::read_text(text, nullptr, header.*(key->real)); break;
    case EventTarget::Flag: textio::read_text(text, nullptr, header.*(key->flag)); break;
    case EventTarget::Kenue:
      textio::read_text(text, nullptr, header.kenueflg);
      header.ensimflg = header.kenueflg;
      break;
    case EventTarget::File:
    case EventTarget::FileRoot: textio::read_text(text, nullptr, header.fileName(key->slot)); break;
    case EventTarget::Unstored: break;
  }
  return 1;
}

}  // namespace ensim
