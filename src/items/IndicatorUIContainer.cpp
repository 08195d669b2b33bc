/*
 * Creates indicator copies from templates as children of this object, and records each in a list
 * that starts empty on waking.
 */
#include "items/IndicatorUIContainer.h"

#include "host/object/Log.h"
#include "host/object/World.h"
#include "host/ui/RectTransform.h"
#include "items/IndicatorUI.h"

void IndicatorUIContainer::Awake() {
    Instance = this;
    objectList.clear();
    objectList.reserve(16);  // an indicator per pickup kind on screen: a few
}

void IndicatorUIContainer::OnDestroy() {
    // Another container may have taken over Instance since; it must stay registered.
    if (Instance == this) Instance = nullptr;
}

IndicatorUI* IndicatorUIContainer::Spawn(const host::ObjectTemplate* tpl) {
    // The caller gets null here, and nothing is added to the list.
    if (!tpl) {
        host::Log::Error("IndicatorUIContainer: no template for this indicator");
        return nullptr;
    }
    host::GameObject& copy = World().Instantiate(*tpl, &gameObject());
    copy.transform().SetLocalPosition({});
    objectList.push_back(&copy);
    return copy.GetComponent<IndicatorUI>();
}
