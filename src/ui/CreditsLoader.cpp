/*
 * Builds a scrolling list of text blocks each time the component is enabled and destroys it again
 * on disable. Setup walks numbered keys, collects text in one string and hands it to Add, which
 * makes a block, places it below the earlier ones and empties the string. Update then raises the
 * container's top offset by unscaled time.
 */
#include "ui/CreditsLoader.h"

#include <vector>

#include "host/object/GameObject.h"
#include "host/platform/Device.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "ui/Localization.h"

namespace {
// Fills in just the first "{0}": "v{0}" with "1.2" gives "v1.2", and a pattern without it comes
// back as it was.
std::string Format(std::string pattern, const std::string& arg) {
    const size_t at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, arg);
    return pattern;
}
}  // namespace

std::string CreditsLoader::GetGameVersion() const { return World().Get<host::Device>().version(); }

void CreditsLoader::OnEnable() {
    if (scrollView) scrollView->SetVerticalNormalizedPosition(1.f);
    if (container) container->SetOffsetMax({0.f, 0.f});
    m_curPos = {0.f, 0.f};
    Setup();
}

void CreditsLoader::OnDisable() { Clear(); }

void CreditsLoader::Update() {
    if (!container) return;
    // Starts from the container's present offset, not from m_curPos, so a move made elsewhere
    // since the last frame is kept.
    m_curPos = container->offsetMax() + host::Vector2{0.f, scrollSpeed * World().time().unscaledDeltaTime()};
    container->SetOffsetMax(m_curPos);
}

void CreditsLoader::Add(const host::ObjectTemplate& look, std::string& text) {
    if (!container || !look.build) {
        // Emptied on this path too, because Setup goes on appending to the same string.
        text.clear();
        return;
    }
    host::GameObject& block = World().Instantiate(look, &container->gameObject(), true);
    if (auto* t = block.GetComponent<host::Text>()) {
        t->SetText(text);
        t->SetAlignment(host::TextAnchor::MiddleCenter);
    }
    // Blocks stack downwards from the container's top, each under the one before.
    if (auto* rt = block.GetComponent<host::RectTransform>()) {
        rt->SetAnchoredPosition({0.f, -m_stack});
        m_stack += rt->rect().height;
    }
    text.clear();
}

void CreditsLoader::Setup() {
    Clear();
    const Localization& loc = Localization::Instance();
    std::string text = Format(loc.GetString("UI_ABOUT_VERSION"), GetGameVersion()) + "\n\n";
    Add(content, text);
    for (int i = 1;; ++i) {
        std::string key = "UI_ABOUT_" + std::to_string(i);
        std::string line = loc.GetString(key);
        // A line holding the key prefix counts as missing and ends the walk, so a real credit text
        // must not contain it.
        if (line.find("UI_ABOUT_") != std::string::npos) {
            Add(content, text);  // an empty block closes the list
            return;
        }
        text += line;
        // With NAME_START_CONTENT at 3, text 1 is content, 2 and 3 are titles, 4 is content, 5 a
        // title, and so on.
        if (i == 2) {
            text += "\n";
            Add(title, text);
        } else if (i < NAME_START_CONTENT) {
            text += "\n";
            Add(content, text);
        } else if ((i - NAME_START_CONTENT) % 2 == 1) {
            text += "\n";
            Add(content, text);
        } else {
            Add(title, text);
        }
    }
}

void CreditsLoader::Clear() {
    m_stack = 0.f;
    if (!container) return;
    // A copy of the list, so destroying objects cannot shift the indices being walked.
    std::vector<host::GameObject*> children = container->gameObject().children();
    for (size_t i = 1; i < children.size(); ++i) World().Destroy(children[i]);
}
