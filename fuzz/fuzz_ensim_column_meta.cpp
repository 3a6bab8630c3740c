// tb0 column metadata blocks through every kind's column parser (its own
// keywords, then PARSETB0COLUMNMETADATA).
#include <cstdint>

#include "common/EF_Module.hpp"
#include "ensim_support.hpp"
#include "support.hpp"

// Each input runs one kind's column parser over its header text, with the host's line splitting
// varied by the second byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto in = fuzzsupport::header_input(data, size);
  // Fewer than two bytes leave no kind or host choice, so such inputs are skipped before the
  // scratch folder is entered.
  if (!in) return 0;
  using fuzzsupport::feed_header;
  // The kind is the first byte modulo 8: a pick of 13 gives 5, the RAG parser, and every remainder
  // of 7 falls to the course default.
  switch (in->pick % 8) {
    // Case 0 feeds the shared parser alone, with no kind's own keywords ahead of it.
    case 0: feed_header(ensim::INITTB0COLUMNMETADATA, ensim::PARSETB0COLUMNMETADATA, in->odd, in->text); break;
    case 1: feed_header(ensim::INITFLOWCOLUMNMETADATA, ensim::PARSEFLOWCOLUMNMETADATA, in->odd, in->text); break;
    case 2: feed_header(ensim::INITRESVCOLUMNMETADATA, ensim::PARSERESVCOLUMNMETADATA, in->odd, in->text); break;
    case 3: feed_header(ensim::INITDIVCOLUMNMETADATA, ensim::PARSEDIVCOLUMNMETADATA, in->odd, in->text); break;
    case 4: feed_header(ensim::INITRESVINCOLUMNMETADATA, ensim::PARSERESVINCOLUMNMETADATA, in->odd, in->text); break;
    case 5: feed_header(ensim::INITRAGCOLUMNMETADATA, ensim::PARSERAGCOLUMNMETADATA, in->odd, in->text); break;
    case 6: feed_header(ensim::INITLVLCOLUMNMETADATA, ensim::PARSELVLCOLUMNMETADATA, in->odd, in->text); break;
    default: feed_header(ensim::INITCOURSECOLUMNMETADATA, ensim::PARSECOURSECOLUMNMETADATA, in->odd, in->text); break;
  }
  return 0;
}
