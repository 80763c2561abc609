#include "reverb/editor/PluginEditor.h"

#include "platform/system/Clock.h"

namespace reverb {
namespace {

/// The first entries of the options menu, in the order of the "OverMode" setting.
constexpr std::array kHoldEntries{"Clip Lights Hold Indefinitely", "Clip Lights Hold 2 seconds",
                                  "Clip Lights Hold 5 seconds"};
constexpr int kHoldEntryCount = kHoldEntries.size();
constexpr int kShowPathEntry = kHoldEntryCount + 1;

std::string getVersionText(const std::string& version)
{
    return "Version: " + version + " for VST Native";
}

} // namespace

CPluginEditor::CPluginEditor(CValmereAudioEffectX& owningEffect, std::string editorName, const gui::CRect& size,
                             std::shared_ptr<CRegistrySettings> settingsStore)
    : AEffGUIEditor(owningEffect, size.width(), size.height()), effect(owningEffect), name(std::move(editorName)),
      store(std::move(settingsStore)), settings{.presetPath = defaultPresetsFolder(name)}
{
    store->loadSettings(settings);
    effect.setNoLatencyMode(settings.noLatencyMode);
    effect.setBackwardCompatibilityMode(settings.backwardCompatibilityMode);
}

CPluginEditor::~CPluginEditor()
{
    store->saveSettings(settings);
}

void CPluginEditor::setChannelLayout(int outputs)
{
    if (mono.exchange(outputs == 1) != (outputs == 1))
        layoutChange.post();
}

void CPluginEditor::createOptionsButton(gui::CFrame& frame, const gui::CRect& rect, int clickLimit,
                                        gui::SharedBitmap aboutImage, const std::string& version)
{
    gui::CControlListener* const listener = this;
    optionsButton = &frame.addView<COptionsButton>(rect, listener, kOptionsTag, clickLimit);
    for (int mode = 0; mode < kHoldEntryCount; ++mode)
        optionsButton->addEntry(kHoldEntries[mode], mode == settings.overMode);
    optionsButton->addEntry("-");
    optionsButton->addEntry("Show Preset Name Path", settings.showPresetsPath);
    optionsButton->createAboutScreen(frame, std::move(aboutImage), getVersionText(version),
                                     "About Quillon " + name + "...");
}

void CPluginEditor::openPresetManager(gui::CFrame& frame, const PresetBarImages& images)
{
    // Notes left while there was no preset bar are void.
    slotClean.take();
    programName.take();

    presetManager = &frame.keep<CPresetManager>(frame, effect, settings.presetPath, images);
    presetManager->setABState(effect.getABState());
    presetManager->setPresetName(effect.getProgramName());
    presetManager->setShowPath(settings.showPresetsPath);
}

void CPluginEditor::optionsMenuChosen()
{
    if (optionsButton->handleAboutChoice())
        return;
    const int entry = optionsButton->getChosenEntry();
    if (entry == kShowPathEntry) {
        settings.showPresetsPath = optionsButton->isCheckEntry(entry);
        presetManager->setShowPath(settings.showPresetsPath);
        return;
    }
    for (int mode = 0; mode < kHoldEntryCount; ++mode)
        optionsButton->checkEntry(mode, mode == entry);
    settings.overMode = entry;
    applyClipHoldMode();
}

void CPluginEditor::editParameter(int index, float value)
{
    if (!presetManager)
        return;
    presetManager->markModified();
    effect.setParameterAutomated(index, value);
}

void CPluginEditor::showPosted()
{
    AEffGUIEditor::showPosted();
    optionsButton->setIndications({.disabled = !enabled, .off = offShown, .bypass = bypassShown});
    if (layoutChange.take())
        getFrame()->setDirty();

    // The effect posts the name last. Taking it first means that it is never shown without the mark that goes with it.
    const bool nameChanged = programName.take();
    if (slotClean.take())
        presetManager->setSlotClean(true);
    if (nameChanged)
        presetManager->setPresetName(effect.getProgramName());
}

void CPluginEditor::animate()
{
    if (const std::uint32_t now = sys::tickCount(); enabled && idleThrottle.admits(now, effect.checkProcessActivity()))
        updateMeters(now);
    effect.reportPendingError();
}

void CPluginEditor::closing()
{
    // A program chosen since the last idle must not be named after the file of the one before it.
    showPosted();
    effect.setABState(presetManager->getABState());
    if (const PresetFile* file = presetManager->getSelectedFile())
        effect.setProgramName(file->name);
    optionsButton = nullptr;
    presetManager = nullptr;
}

} // namespace reverb
