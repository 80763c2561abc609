#pragma once

namespace reverb {

/// The editor, with its preset bar, as the effect sees it beyond vst::AEffEditor.
///
/// The effect makes these calls, and AEffEditor::setParameter, on whichever thread changed something, the audio thread
/// included, and whether the editor is open or not. They must neither wait nor allocate: the editor takes a note and
/// catches up in its next idle, by asking the effect, which by then has the change.
///
/// The editor is destroyed after the effect, so its destructor must not call the effect.
class EffectEditor
{
public:
    virtual ~EffectEditor() = default;

    /// The three indications: the effect is able to run, is bypassed, is suspended.
    virtual void setEnabled(bool enabled) = 0;
    virtual void showBypass(bool bypassed) = 0;
    virtual void showOff(bool off) = 0;

    /// Processing has been set up, with this many outputs and at the rate that getSampleRate gives.
    virtual void setChannelLayout(int outputs) = 0;
    virtual void sampleRateChanged() = 0;

    /// getParameterDescriptor may give another unit and range for this parameter now.
    virtual void updateParameterRange(int index) = 0;

    /// A program was selected, loaded or swapped in: each control's default becomes what getReferenceValue gives.
    virtual void captureControlDefaults() = 0;

    /// For the preset bar, and void when there is none: the current A/B slot is clean.
    virtual void markSlotClean() = 0;

    /// For the preset bar too: it is to look for the name that getProgramName gives among its files, and show it.
    virtual void showProgramName() = 0;
};

} // namespace reverb
