// Header keyword parsers of the r2c grid header.
//
// The chain of every r2c header line, each parser trying its own keywords
// before handing the line on:
//   kind -> PARSER2CPARAM -> PARSEENSIMPARAM -> PARSECOORDSYSPARAM
// The precipitation kind knows ":name" itself, so its grid name lands in
// R2CParam::name; for the other kinds ":name" fills the identity's name.
// ":frame" lines are not header keywords here (PARSEFRAMELINE reads them).
#pragma once

#include <cstdint>

#include "common/EF_ParseUtilities.hpp"
#include "common/EF_Records.hpp"

namespace ensim {

// ":xcount", ":ycount", ":xdelta", ":ydelta", ":xorigin", ":yorigin",
// ":angle", ":unitconversion", ":surveydate", ":surveytime", then the
// identity and coordinate-system parsers.
std::int32_t PARSER2CPARAM(R2CParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);

// ":sourcefilename", ":nominalgridsize_al", ":contourinterval",
// ":classcount", ":elevconversion", ":numriverclasses", ":totalnumofgrids",
// ":numgridsinbasin", ":debuggridno".
std::int32_t PARSESHEDPARAM(ShedParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
// ":name", ":attributeunits".
std::int32_t PARSERAINPARAM(RainParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
// No keyword of their own.
std::int32_t PARSETEMPPARAM(TempParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
std::int32_t PARSEGSMPARAM(GSMParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);
// ":initheatdeficit".
std::int32_t PARSESWEPARAM(SWEParam& header, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);

}  // namespace ensim
