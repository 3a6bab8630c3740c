/*
 * Sends one r2c header line through a chain of keyword parsers. A grid kind's parser tries its own
 * keyword table first, then hands the line to PARSER2CPARAM. That one tries the grid geometry
 * keywords, then the identity parser, then the coordinate-system parser. Every step answers 1, 0
 * or -1, and the first nonzero answer, -1 included, ends the chain. So a keyword matched earlier
 * in the chain is never seen by a later parser.
 */
#include "common/EF_R2CParsers.hpp"

#include "common/EF_KeywordTable.hpp"
#include "common/EF_Parsers.hpp"

namespace ensim {

using textio::target;

std::int32_t PARSER2CPARAM(R2CParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  const FieldKey keys[] = {
      {":xcount", target(header.xCount)},         {":ycount", target(header.yCount)},
      {":xdelta", target(header.xDelta)},         {":ydelta", target(header.yDelta)},
      {":xorigin", target(header.xOrigin)},       {":yorigin", target(header.yOrigin)},
      {":angle", target(header.angle)},           {":unitconversion", target(header.unitConversion)},
      {":surveydate", target(header.surveyDate)}, {":surveytime", target(header.surveyTime)},
  };
  // A matched grid keyword returns here even when its value fails (-1), so the line is never
  // retried as an identity keyword.
  if (std::int32_t r = parse_field_keys(keys, KEYWORD, keyLen, subString.view())) return r;
  if (std::int32_t r = PARSEENSIMPARAM(header, KEYWORD, keyLen, subString)) return r;
  // Last in the chain: a 0 here means no parser knew the keyword, and the caller receives that 0.
  return PARSECOORDSYSPARAM(header, KEYWORD, keyLen, subString);
}

std::int32_t PARSESHEDPARAM(ShedParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  const FieldKey keys[] = {
      {":sourcefilename", target(header.sourceFileName)},   {":nominalgridsize_al", target(header.nominalGridSize_AL)},
      {":contourinterval", target(header.contourInterval)}, {":classcount", target(header.classCount)},
      {":elevconversion", target(header.elevConversion)},   {":numriverclasses", target(header.numRiverClasses)},
      {":totalnumofgrids", target(header.totalNumOfGrids)}, {":numgridsinbasin", target(header.numGridsInBasin)},
      {":debuggridno", target(header.debugGridNo)},
  };
  if (std::int32_t r = parse_field_keys(keys, KEYWORD, keyLen, subString.view())) return r;
  return PARSER2CPARAM(header.r2cp, KEYWORD, keyLen, subString);
}

std::int32_t PARSERAINPARAM(RainParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  // Tested before the identity parser, so the grid's own name takes the line.
  const FieldKey keys[] = {
      {":name", target(header.r2cp.name)},
      {":attributeunits", target(header.r2cp.attributeUnits)},
  };
  if (std::int32_t r = parse_field_keys(keys, KEYWORD, keyLen, subString.view())) return r;
  // A ":name" matched above never reaches PARSEENSIMPARAM, so for this kind ep.name keeps its
  // default while r2cp.name holds the grid name.
  return PARSER2CPARAM(header.r2cp, KEYWORD, keyLen, subString);
}

// No keyword of its own: a ":name" line here ends in the identity parser and fills ep.name.
std::int32_t PARSETEMPPARAM(TempParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return PARSER2CPARAM(header.r2cp, KEYWORD, keyLen, subString);
}

std::int32_t PARSEGSMPARAM(GSMParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  return PARSER2CPARAM(header.r2cp, KEYWORD, keyLen, subString);
}

std::int32_t PARSESWEPARAM(SWEParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  const FieldKey keys[] = {{":initheatdeficit", target(header.initHeatDeficit)}};
  // ":initheatdeficit" matches nothing further down the chain, so testing it first only decides
  // where the value lands.
  if (std::int32_t r = parse_field_keys(keys, KEYWORD, keyLen, subString.view())) return r;
  return PARSER2CPARAM(header.r2cp, KEYWORD, keyLen, subString);
}

}  // namespace ensim
