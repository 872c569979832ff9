#include "platform/application.h"
#include "platform/display.h"
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

using namespace plat;

// A click into a box selects its whole text, so typing replaces a prompt or
// an old name instead of being appended to it (the battle-name box starts
// with a prompt longer than its typing limit).
TEST(EditBoxSelection, AClickSelectsTheTextAndTypingReplacesIt) {
    HeadlessBackend backend;
    DrawSurface draw(backend);
    draw.setMode(1024, 768);
    Application app(backend, draw);
    EditBox name, battle;
    name.left = 340, name.top = 332, name.width = 121, name.height = 31, name.maxLength = 20;
    battle.left = 877, battle.top = 734, battle.width = 121, battle.height = 21, battle.maxLength = 8;
    battle.text = "Zadej nazev bitvy";
    name.text = "pilot";
    draw.addEditBox(&name);
    draw.addEditBox(&battle);

    struct Step {
        const char* title;
        int clickX, clickY; // 0: no click
        const char* typed;
        bool backspace;
        const char* nameAfter;
        const char* battleAfter;
    };
    const Step steps[] = {
        {"typing without a click appends", 0, 0, "s", false, "pilots", "Zadej nazev bitvy"},
        {"a click then typing replaces the prompt", 900, 740, "duel", false, "pilots", "duel"},
        {"the selection ends with the first key", 0, 0, "2", false, "pilots", "duel2"},
        {"a click then Backspace empties the box", 400, 340, "", true, "", "duel2"},
        {"a click on an empty box selects nothing", 400, 340, "ace", false, "ace", "duel2"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.title);
        if (s.clickX) backend.click(s.clickX, s.clickY);
        if (*s.typed) backend.type(s.typed);
        if (s.backspace) backend.keyPress(PhysKey::Backspace);
        app.step();
        EXPECT_EQ(name.text, s.nameAfter);
        EXPECT_EQ(battle.text, s.battleAfter);
    }
}
