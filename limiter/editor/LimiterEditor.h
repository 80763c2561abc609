#pragma once

#include "limiter/editor/EditorBase.h"

namespace limiter {

/// The limiter's panel: the Type switch, three knobs, the marks that can be clicked, the meter and the about areas.
class LimiterEditor final : public EditorBase
{
public:
    explicit LimiterEditor(EffectBase& owner);

private:
    void buildControls() override;
};

} // namespace limiter
