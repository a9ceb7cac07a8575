#include "presets/ProgramChanges.h"

#include "engine/TK88Processor.h"
#include "presets/DocumentText.h"
#include "presets/DocumentsFolder.h"
#include "presets/ParameterSetting.h"
#include "presets/PresetLibrary.h"

juce::String programNameAt(const juce::Array<juce::File>& presets, int index)
{
    if (index >= presets.size())
        return "-";
    if (index < 0)
        return {};
    return presets.getReference(index).getFileNameWithoutExtension();
}

int TK88Processor::getNumPrograms()
{
    return 128;
}

int TK88Processor::getCurrentProgram()
{
    return currentProgram.load();
}

void TK88Processor::setCurrentProgram(int index)
{
    // The program the instrument has, asked for again, needs no load; but asked for while another
    // load waits, it withdraws that load, so that the host's last request is the one that stands.
    // Only the load seen here is withdrawn: one the MIDI in asks for meanwhile came later and stays.
    if (index == currentProgram.load())
    {
        int32_t waiting = pendingProgram.load();
        if (waiting != -1 && waiting != index)
            pendingProgram.compare_exchange_strong(waiting, -1);
        return;
    }

    pendingProgram.exchange(index);
    triggerAsyncUpdate();
}

const juce::String TK88Processor::getProgramName(int index)
{
    return programNameAt(listPresets(userPresetFolder()), index);
}

void TK88Processor::changeProgramName(int, const juce::String&) {}

void TK88Processor::handleAsyncUpdate()
{
    // A detected key first: the root, then its scale; a scale without a root is dropped.
    const int32_t keyRoot = pendingKeyRoot.exchange(-1);
    const int32_t keyScale = pendingKeyScale.exchange(-1);
    if (keyRoot >= 0)
    {
        setPlainValueNotifyingHost(parameters, "key_root", (float)keyRoot);
        if (keyScale >= 0)
            setPlainValueNotifyingHost(parameters, "key_scale", (float)keyScale);
        uiRevision.fetch_add(1);
    }

    loadPendingProgram(*this, [] { return listPresets(userPresetFolder()); });
}

void loadPendingProgram(TK88Processor& processor, const std::function<juce::Array<juce::File>()>& scanLibrary)
{
    const int32_t program = processor.pendingProgram.exchange(-1);
    if (program < 0)
        return;

    // The number is the current one from the moment the load is taken, before the library's
    // long scan: a request that comes meanwhile is weighed against the program being loaded, so
    // a request for the one it replaces is loaded after it instead of being taken for a repeat.
    processor.currentProgram.exchange(program);
    const auto presets = scanLibrary();
    if (program >= presets.size())
        return;

    // A file that does not parse changes nothing, but the program change is still reported.
    const auto& file = presets.getReference(program);
    if (auto document = readPresetFile(file))
        processor.applyPresetKeepingPerformance(*document);

    processor.currentProgramName = file.getFileNameWithoutExtension();
    processor.programRevision.fetch_add(1);
    processor.updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withProgramChanged(true));
}
