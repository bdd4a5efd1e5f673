// Printable and keypad keys as alert keys: a window hears only the ones it listens for, on the field the
// user is in, and their names survive the trip to a renderer and back.
#include <gtest/gtest.h>

#include "platform/window/SnapshotJson.h"
#include "tests/platform/window/SampleWindows.h"

namespace tespr::test {
namespace {

TEST(AlertKeys, CharactersAndKeypadKeysMapToKeysAndNamesAndBack)
{
    EXPECT_EQ(keyChar(charKey('T')), 'T');
    EXPECT_EQ(keyChar(charKey(';')), ';');
    EXPECT_EQ(keyChar(charKey(' ')), ' ');
    EXPECT_EQ(charKey('\n'), Key::None);
    EXPECT_EQ(charKey('\x7F'), Key::None);
    EXPECT_EQ(keyChar(Key::F2), '\0');
    EXPECT_EQ(keyChar(Key::Keypad5), '\0');
    EXPECT_NE(charKey('5'), Key::Keypad5);       // the keypad's 5 is a key of its own
    EXPECT_STREQ(keyName(charKey('[')), "Char:[");
    EXPECT_STREQ(keyName(Key::KeypadDecimal), "KeypadDecimal");
    for (Key k : {charKey('T'), charKey('\''), charKey('~'), Key::KeypadPlus, Key::Keypad9, Key::F12, Key::MouseLeft2})
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    EXPECT_FALSE(keyFromName("Char:"));
    EXPECT_FALSE(keyFromName("Char:\x01"));
    EXPECT_FALSE(keyFromName("Keypad10"));
}

// A date field listening for a few date keys and the keypad's plus; a kind list for keypad 5.
TEST(AlertKeys, AWindowHearsTheKeysItListensForOnTheFieldTheUserIsIn)
{
    SampleCompany c;
    std::string date, kind = "Job";
    std::vector<std::pair<std::string, Key>> heard;
    WindowManager w(c.s, "Keys", "Keys");
    w.entry("?Date", date);
    w.dropList("?Kind", kind, {"Job", "G/L Account"});
    w.button("?Close", "Close", [&] { w.close(RequestCancelled); });
    for (Key k : {charKey('T'), charKey('+'), Key::KeypadPlus, Key::Keypad5})
        w.window().alert(k);
    w.before(EventKind::AlertKey, {}, [&](const UiEvent& e) {
        heard.emplace_back(e.control, e.key);
        return Proceed;
    });
    c.ui.on("Keys")
        .focus("?Date").key(charKey('T')).key(Key::KeypadPlus)
        .send({.kind = EventKind::AlertKey, .control = "?Date", .key = charKey('Q')})   // not listened for
        .focus("?Kind").key(Key::Keypad5)
        .send({.kind = EventKind::AlertKey, .control = "?Kind", .key = Key::Keypad6})
        .press("?Close");
    w.run();
    c.ui.done();
    const std::vector<std::pair<std::string, Key>> expected = {
        {"?Date", charKey('T')}, {"?Date", Key::KeypadPlus}, {"?Kind", Key::Keypad5}};
    EXPECT_EQ(heard, expected);
    ASSERT_EQ(c.ui.refusals.size(), 2u);
    EXPECT_EQ(c.ui.refusals[0].event.key, charKey('Q'));
    EXPECT_EQ(c.ui.refusals[1].event.key, Key::Keypad6);
}

} // namespace
} // namespace tespr::test
