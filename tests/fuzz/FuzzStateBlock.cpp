// Any bytes as a host state block: nothing crashes, an applied block leaves legal values, and
// the block the processor then writes is well formed and restores the same state elsewhere.
#include "FuzzSupport.h"
#include "presets/StateBlock.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (size_t)std::numeric_limits<int>::max())
        return 0;

    target->setStateInformation(data, (int)size);
    requireLegalState(*target);

    juce::MemoryBlock block;
    target->getStateInformation(block);
    const auto* bytes = static_cast<const char*>(block.getData());
    require(block.getSize() > 9, "written block holds a document");
    require(juce::ByteOrder::littleEndianInt(bytes) == stateBlockMagic,
            "written block starts with the magic");
    require(juce::ByteOrder::littleEndianInt(bytes + 4) == block.getSize() - 9,
            "length field is size minus 9");
    require(bytes[block.getSize() - 1] == 0, "written block ends in a zero byte");

    const int revision = mirror->uiRevision.load();
    mirror->setStateInformation(block.getData(), (int)block.getSize());
    require(mirror->uiRevision.load() == revision + 1, "a written block is read back");
    requireSameState(*target, *mirror);
    return 0;
}
