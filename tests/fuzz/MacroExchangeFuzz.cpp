// The macro exchange file: see LibraryFuzz.h; the imported entry also reads back through the macro editor's own read.
#include "tests/fuzz/LibraryFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zq::fuzz::RunExchangeFile<zq::MacroLibrary>(zq::fuzz::Bytes(data, size), "MacroProfile", zq::fuzz::CheckMacroEntry);
    return 0;
}
