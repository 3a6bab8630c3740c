// Header keyword parsers of the file identity, the coordinate system and the
// tb0 table header.
//
// Every parser takes (record, KEYWORD, keyLen, subString) and answers 1, 0 or
// -1 (see EF_KeywordTable.hpp). A kind's parser tries its own keywords, then
// hands the line to its base's; the tb0 chain ends in the identity parser
// and, when that answers 0, the coordinate-system parser:
//   kind -> PARSETB0PARAM -> PARSEENSIMPARAMTB0 -> PARSECOORDSYSPARAMTB0
// The identity and coordinate-system parsers exist twice, once per record
// family; the r2c chain is in EF_R2CParsers.hpp.
//
// Only ":filetype" and ":attributename" rewrite subString: on return it
// begins with the last word they read.
#pragma once

#include <cstdint>

#include "common/EF_ParseUtilities.hpp"
#include "common/EF_Records.hpp"

namespace ensim {

// ":filetype" (must name "r2c"), ":application", ":writtenby",
// ":creationdate", ":datatype", ":version", ":name", ":attributename".
std::int32_t PARSEENSIMPARAM(R2CParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
// The same keywords; ":filetype" must name "tb0".
std::int32_t PARSEENSIMPARAMTB0(TB0Param& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);

// ":projection", ":ellipsoid", ":zone".
std::int32_t PARSECOORDSYSPARAM(R2CParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
std::int32_t PARSECOORDSYSPARAMTB0(TB0Param& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);

// ":deltat", ":unitconversion", ":name" (the table's own 30-character name),
// then the identity and coordinate-system parsers.
std::int32_t PARSETB0PARAM(TB0Param& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);

// ":routingdeltat", ":fillflag", then PARSETB0PARAM.
std::int32_t PARSEFLOWPARAM(FlowParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);

// Kinds with no keyword of their own: every line goes to PARSETB0PARAM.
std::int32_t PARSETEMP2PARAM(Temp2Param& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
std::int32_t PARSERAGPARAM(RagParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
std::int32_t PARSERESVPARAM(ResvParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
std::int32_t PARSERESVINPARAM(ResvInParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
std::int32_t PARSEDIVPARAM(DivParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
std::int32_t PARSECOURSEPARAM(CourseParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
std::int32_t PARSELVLPARAM(LvlParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);

}  // namespace ensim
