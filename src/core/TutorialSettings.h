#pragma once

#include "core/FieldRange.h"

/// Gold thresholds of the shop tutorial.
class TutorialSettings {
public:
    int TutorialWelcomeSoftCurrency = 100;
    int SoftCurrencyTriggerUnlockTutorial = 20;

    template <class V>
    void Fields(V& v) {
        v("TutorialWelcomeSoftCurrency", TutorialWelcomeSoftCurrency);
        v("SoftCurrencyTriggerUnlockTutorial", SoftCurrencyTriggerUnlockTutorial);
    }

    /// Sane values of the numeric fields (gold).
    static constexpr FieldRange kFieldRanges[] = {
        {"TutorialWelcomeSoftCurrency", 0, 1e9},
        {"SoftCurrencyTriggerUnlockTutorial", 0, 1e9},
    };
};
