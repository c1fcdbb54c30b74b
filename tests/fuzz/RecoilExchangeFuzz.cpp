// The recoil exchange file: see LibraryFuzz.h; the imported entry also reads back through the recoil editor's own read.
#include "tests/fuzz/LibraryFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zq::fuzz::RunExchangeFile<zq::RecoilLibrary>(zq::fuzz::Bytes(data, size), "BulletProfile",
                                                 zq::fuzz::CheckRecoilEntry);
    return 0;
}
