// Any bytes as a preset file: nothing crashes; a load keeps the performance settings and the
// latches and leaves legal values; the preset file the processor then writes is no longer than the
// reader's bound of it and reads back into the same state.
#include "FuzzSupport.h"
#include "presets/DocumentReader.h"
#include "presets/DocumentText.h"

#include <array>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto document = parseDocumentText(textOfPresetFileBytes(data, size));
    if (document == nullptr)
        return 0;
    const auto longest = longestPresetFileBytes(*document);

    std::array<float, std::size(performanceParameterIds)> performance{};
    for (size_t i = 0; i < performance.size(); ++i)
        performance[i] = target->paramRaw(performanceParameterIds[i]);
    LatchMasks masks{};
    for (size_t i = 0; i < masks.size(); ++i)
        masks[i] = target->latchMasks[i].load();

    target->applyPresetKeepingPerformance(*document);
    requireLegalState(*target);
    for (size_t i = 0; i < performance.size(); ++i)
        require(target->paramRaw(performanceParameterIds[i]) == performance[i],
                "a preset load keeps the performance settings");
    for (size_t i = 0; i < masks.size(); ++i)
        require(target->latchMasks[i].load() == masks[i], "a preset load keeps the latches");

    const auto saved = target->createStateXml();
    require(saved != nullptr, "the state is written");
    const auto text = presetFileText(*saved);
    require((int64_t)text.getNumBytesAsUTF8() <= longest,
            "the preset file written within the reader's bound");
    const auto reread = parseDocumentText(textOfPresetFileBytes(text.toRawUTF8(), text.getNumBytesAsUTF8()));
    require(reread != nullptr, "a written preset file is read back");

    mirror->applyStateXml(*reread);
    requireSameState(*target, *mirror);
    return 0;
}
