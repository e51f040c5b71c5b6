/*
 * Checks how TargetPath::parse splits a target's text into a head and typed steps. Each accepted
 * text is parsed and written back by render, so one string comparison covers the rooted flag, the
 * head and the kind and value of every step. Malformed texts must throw ScenarioError, and
 * withoutLastStep must shorten the text and the steps together.
 */
#include <gtest/gtest.h>

#include "app/scenario/ScenarioError.h"
#include "app/scenario/TargetPath.h"

namespace zuvy::scenario {
namespace {

// A path written back in a normal form: the head, then .name [i] /#i /name.
std::string render(const TargetPath& p) {
    // The "@" comes from the rooted flag and is not part of the head, so a parser that left it in
    // the head would print it twice.
    std::string out = (p.rooted ? "@" : "") + p.head;
    for (const auto& s : p.steps) {
        switch (s.kind) {
            case TargetStep::Kind::Member: out += "." + s.name; break;
            case TargetStep::Kind::Index: out += "[" + std::to_string(s.index) + "]"; break;
            case TargetStep::Kind::ChildIndex: out += "/#" + std::to_string(s.index); break;
            case TargetStep::Kind::ChildName: out += "/" + s.name; break;
        }
    }
    return out;
}

TEST(TargetPath, ParsesEveryForm) {
    struct Case {
        const char* text;
        const char* parsed;
    };
    // Both sides match except for a number after a slash: "/0" comes back as "/#0", which proves
    // it was read as a child index and not as a child named "0".
    const Case cases[] = {
        {"LevelController", "LevelController"},
        {"LevelController.CurrentLevel", "LevelController.CurrentLevel"},
        {"UIController.panels[2]/0/Play.Button.interactable", "UIController.panels[2]/#0/Play.Button.interactable"},
        {"TextureHandler.characters.count", "TextureHandler.characters.count"},
        {"@Canvas/Menu Panel/Play", "@Canvas/Menu Panel/Play"},
        {"@Canvas/Meter/Fill.Image.fillAmount", "@Canvas/Meter/Fill.Image.fillAmount"},
        {"@Levels[1]", "@Levels[1]"},
        {"X[0][12]", "X[0][12]"},
    };
    for (const Case& c : cases) EXPECT_EQ(render(TargetPath::parse(c.text)), c.parsed) << c.text;
}

TEST(TargetPath, RejectsMalformedTargets) {
    // The last entry is well formed, but its index is beyond a 32-bit integer, so overflow has to
    // be refused like bad syntax.
    const char* bad[] = {"",      "@",    ".field", "X.", "X..y",     "X/",       "X[",    "X[]",
                         "X[-1]", "X[a]", "X[1",    "X]", "@/Canvas", "@Canvas/", "@A//B", "X[99999999999]"};
    for (const char* text : bad) EXPECT_THROW(TargetPath::parse(text), ScenarioError) << text;
}

TEST(TargetPath, DropsTheOperationOfACall) {
    const TargetPath p = TargetPath::parse("@Canvas/Panel.UIController.Show");
    const TargetPath owner = p.withoutLastStep();
    EXPECT_EQ(owner.text, "@Canvas/Panel.UIController");
    EXPECT_EQ(render(owner), "@Canvas/Panel.UIController");
}

}  // namespace
}  // namespace zuvy::scenario
