#pragma once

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
};
