// Typing into an input field: focus, limits in characters, notifications, ending the edit.
#include "platform/testing/TestWorld.h"
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UiTestSupport.h"

using namespace platform;
using namespace ui_test;

namespace {

// Builds a field the way a scene would: an Image to be pressed, a label for the typed text and a
// placeholder. Two listeners record each change and each end of an edit, in order, for the tests
// to compare.
class InputFieldTest : public ::testing::Test {
  protected:
    InputFieldTest() {
        auto& rt = MakeElement(canvas.gameObject(), "UserName", {0, 0}, {600, 120});
        rt.gameObject().AddComponent<Image>();
        field = &rt.gameObject().AddComponent<InputField>();
        label = &MakeElement(rt.gameObject(), "Text", {0, 0}, {580, 100}).gameObject().AddComponent<Text>();
        // With both texts out of the hit test, a press lands on the field's own Image.
        label->raycastTarget = false;
        hint = &MakeElement(rt.gameObject(), "Placeholder", {0, 0}, {580, 100})
                    .gameObject()
                    .AddComponent<Text>();
        hint->raycastTarget = false;
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener(
            Delegate<void(std::string)>(Unowned([this](std::string s) { changes.push_back(s); })));
        field->onEndEdit.AddListener(
            Delegate<void(std::string)>(Unowned([this](std::string s) { ends.push_back(s); })));
    }

    std::vector<std::string> changes, ends;  // outlive the engine: its teardown ends the edit too
    TestWorld world;
    Engine& engine = world.engine();
    // Members are initialised in declaration order, so the world is up before this canvas is made,
    // and the canvas exists when the constructor body hangs the field on it.
    Canvas& canvas = MakeCanvas("Canvas");
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
};

}  // namespace

TEST_F(InputFieldTest, APressFocusesTypingFillsItAndAPressElsewhereEndsTheEdit) {
    EXPECT_FALSE(field->isFocused());
    UI::Click(kCentre);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(UI::selected(), field);
    UI::TypeText("Ann");
    EXPECT_EQ(field->text(), "Ann");
    // Typing notifies once per character with the whole text so far, not once per call.
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "An", "Ann"}));
    EXPECT_EQ(label->text(), "Ann");
    EXPECT_FALSE(hint->enabled());
    EXPECT_TRUE(ends.empty());

    // The field spans 240 to 840 across and 900 to 1020 up the canvas, so this point is well
    // outside it.
    UI::Click({10, 10});  // on nothing: the field loses focus
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Ann"});
    UI::TypeText("x");  // nobody is focused
    EXPECT_EQ(field->text(), "Ann");
}

TEST_F(InputFieldTest, EnterEndsASingleLineEditAndBackspaceRemovesWholeCharacters) {
    // No click is needed, as Type opens the edit itself. The first \b removes ë, two bytes in
    // UTF-8, and the second removes o, leaving Z before é is added. The newline then ends the
    // edit, and the rest of the string is dropped.
    field->Type("Zoë\b\bé\nignored");
    EXPECT_EQ(field->text(), "Zé");
    EXPECT_EQ(ends, std::vector<std::string>{"Zé"});
    EXPECT_FALSE(field->isFocused());
    field->Type("\b\b\b");  // more deletes than characters
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytesAndBadInputIsDropped) {
    field->characterLimit = 4;
    field->Type("héllo wörld");
    // Four characters but five bytes, since é takes two; a limit counted in bytes would have
    // stopped at "hél".
    EXPECT_EQ(field->text(), "héll");
    field->SetText("");
    // 0xff never occurs in UTF-8. 0xc3 opens a two-byte character, but "(" cannot continue it, so
    // just the stray byte goes and "(" is kept.
    field->Type(std::string("a\xff\xc3(b\x01", 6));  // stray bytes and a control character
    EXPECT_EQ(field->text(), "a(b");
    field->SetText("ëëëëëë");
    // SetText obeys the limit as typing does: six characters of two bytes each are cut to four, or
    // eight bytes.
    EXPECT_EQ(field->text(), "ëëëë");  // cut on a character boundary

    // A limit of 0 means no limit, which the five characters expected below rely on.
    field->characterLimit = 0;
    field->contentType = InputContentType::IntegerNumber;
    field->SetText("");
    field->Type("-12a-3.5");
    // A minus is taken only at the start. The letter, the second minus and the point are skipped
    // one by one, and the digits after them still go in.
    EXPECT_EQ(field->text(), "-1235");
}

TEST_F(InputFieldTest, TypedMarkupIsShownAsTextAndAnInactiveFieldTakesNothing) {
    label->supportRichText = true;
    field->Type("<color=red>me</color>");
    // The label parses rich text, so the typed tags would vanish from plainText if the field
    // passed them on as markup.
    EXPECT_EQ(label->plainText(), "<color=red>me</color>");

    field->DeactivateInputField();
    field->SetText("");
    // A field that is not interactable refuses Type as well as presses, so the text stays empty.
    field->interactable = false;
    field->Type("abc");
    EXPECT_EQ(field->text(), "");
    field->interactable = true;
    field->Type("ab");
    field->gameObject().SetActive(false);  // going away ends the edit
    EXPECT_FALSE(field->isFocused());
    // Looks at the last entry only, because the edit closed earlier in this test can have left its
    // own.
    EXPECT_EQ(ends.back(), "ab");
}
