#include "common/EF_Parsers.hpp"

#include <string>

#include "common/EF_KeywordTable.hpp"
#include "textio/channels.hpp"
#include "textio/fixed.hpp"

namespace ensim {
namespace {

using textio::target;

// The family an identity parser serves: the file-type word it accepts and
// the second line of its wrong-type message.
struct FileFamily {
  std::string_view fileType;
  std::string_view expected;
};
constexpr FileFamily kR2C{"r2c", "Expected: r2c"};
constexpr FileFamily kTB0{"tb0", "Expected: TB0"};

// Messages go to channel 6 as plain records: the texts one after the other,
// with no leading blank.
void message(std::initializer_list<std::string_view> parts) {
  textio::FixedRecord line(textio::kConsole);
  for (std::string_view p : parts) line.a(p);
}

// ":filetype": the type word, which must name the family, then the format word.
std::int32_t parse_filetype(EnSimParam& ep, TextOut subString, const FileFamily& family) {
  const ValueWord type(subString.view());
  if (type.missing()) return -1;
  // The word as it stands (cut to the field), stored before the test, so a
  // wrong type is on record as the file wrote it.
  ep.fileType.assign(type.word.view());
  if (!(type.word == family.fileType)) {
    message({"ERROR in file: "});
    message({family.expected, " Found: ", type.word.view()});
    return -1;
  }
  type.pass_rest(subString);
  ValueWord format(subString.view());
  if (format.missing()) return -1;
  TOLOWERCASE(format.word);
  if (format.word == "ascii") {
    ep.fileFormat = 0;
    return 1;
  }
  if (format.word == "binary") {
    ep.fileFormat = 1;
    return 1;
  }
  // The wording says "Stopped", yet the run goes on: the caller decides.
  message({" Stopped: ", "invalid file format"});
  return -1;
}

// ":attributename": the attribute's number, then its name, appended to the
// list in line order (the number is stored, never used as a position).
std::int32_t parse_attributename(EnSimParam& ep, TextOut subString) {
  const ValueWord number(subString.view());
  if (number.missing()) return -1;
  if (!ISNUMBER(number.word)) {
    message({"Read '", number.word.trimmed(), "'", " but expected a number"});
    return -1;
  }
  if (number.word.blank()) return -1;  // an empty quoted number is a missing one
  if (ep.attCount >= kMaxAttributes) {
    message({"Attribute list full: an EnSim header holds at most 1000 attributes"});
    return -1;
  }
  ++ep.attCount;
  Attribute& entry = ep.att(ep.attCount);
  textio::read_text(number.word.view(), nullptr, entry.number);
  number.pass_rest(subString);
  const ValueWord name(subString.view());
  if (name.missing() || name.word.blank()) return -1;
  textio::read_text(name.word.view(), nullptr, entry.name);
  return 1;
}

std::int32_t parse_identity(EnSimParam& ep, TextIn KEYWORD, std::int32_t keyLen, TextOut subString,
                            const FileFamily& family) {
  if (keyword_is(KEYWORD, keyLen, ":filetype")) return parse_filetype(ep, subString, family);
  const FieldKey keys[] = {
      {":application", target(ep.application)},   {":writtenby", target(ep.writtenBy)},
      {":creationdate", target(ep.creationDate)}, {":datatype", target(ep.dataType)},
      {":version", target(ep.version)},           {":name", target(ep.name)},
  };
  if (std::int32_t r = parse_field_keys(keys, KEYWORD, keyLen, subString.view())) return r;
  if (keyword_is(KEYWORD, keyLen, ":attributename")) return parse_attributename(ep, subString);
  return 0;
}

std::int32_t parse_coordsys(CoordSysParam& csp, TextIn KEYWORD, std::int32_t keyLen, TextIn subString) {
  const FieldKey keys[] = {
      {":projection", target(csp.projection)},
      {":ellipsoid", target(csp.ellipsoid)},
      {":zone", target(csp.zone)},
  };
  return parse_field_keys(keys, KEYWORD, keyLen, subString);
}

}  // namespace

std::int32_t PARSEENSIMPARAM(R2CParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return parse_identity(header.ep, KEYWORD, keyLen, subString, kR2C);
}

std::int32_t PARSEENSIMPARAMTB0(TB0Param& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return parse_identity(header.ep, KEYWORD, keyLen, subString, kTB0);
}

std::int32_t PARSECOORDSYSPARAM(R2CParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return parse_coordsys(header.csp, KEYWORD, keyLen, subString.view());
}

std::int32_t PARSECOORDSYSPARAMTB0(TB0Param& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return parse_coordsys(header.csp, KEYWORD, keyLen, subString.view());
}

std::int32_t PARSETB0PARAM(TB0Param& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  // ":name" is tested before the identity parser sees the line, so a table's
  // name always lands in its own field.
  const FieldKey keys[] = {
      {":deltat", target(header.deltaT)},
      {":unitconversion", target(header.unitConversion)},
      {":name", target(header.name)},
  };
  if (std::int32_t r = parse_field_keys(keys, KEYWORD, keyLen, subString.view())) return r;
  if (std::int32_t r = PARSEENSIMPARAMTB0(header, KEYWORD, keyLen, subString)) return r;
  return PARSECOORDSYSPARAMTB0(header, KEYWORD, keyLen, subString);
}

std::int32_t PARSEFLOWPARAM(FlowParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  const FieldKey keys[] = {
      {":routingdeltat", target(header.routingDeltaT)},
      {":fillflag", target(header.fillFlag)},
  };
  if (std::int32_t r = parse_field_keys(keys, KEYWORD, keyLen, subString.view())) return r;
  return PARSETB0PARAM(header.tb0p, KEYWORD, keyLen, subString);
}

std::int32_t PARSETEMP2PARAM(Temp2Param& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return PARSETB0PARAM(header.tb0p, KEYWORD, keyLen, subString);
}
std::int32_t PARSERAGPARAM(RagParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return PARSETB0PARAM(header.tb0p, KEYWORD, keyLen, subString);
}
std::int32_t PARSERESVPARAM(ResvParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return PARSETB0PARAM(header.tb0p, KEYWORD, keyLen, subString);
}
std::int32_t PARSERESVINPARAM(ResvInParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return PARSETB0PARAM(header.tb0p, KEYWORD, keyLen, subString);
}
std::int32_t PARSEDIVPARAM(DivParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return PARSETB0PARAM(header.tb0p, KEYWORD, keyLen, subString);
}
std::int32_t PARSECOURSEPARAM(CourseParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return PARSETB0PARAM(header.tb0p, KEYWORD, keyLen, subString);
}
std::int32_t PARSELVLPARAM(LvlParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return PARSETB0PARAM(header.tb0p, KEYWORD, keyLen, subString);
}

}  // namespace ensim
