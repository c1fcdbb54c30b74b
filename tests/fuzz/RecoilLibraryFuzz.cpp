// The recoil library file: see LibraryFuzz.h; every entry also reads back through the recoil editor's own read.
#include "tests/fuzz/LibraryFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zq::fuzz::RunLibraryFile<zq::RecoilLibrary>(zq::fuzz::Bytes(data, size), zq::fuzz::CheckRecoilEntry);
    return 0;
}
