// Printable and keypad keys as alert keys: a window hears only the ones it listens for, on the field the
// user is in, and their names survive the trip to a renderer and back.
#include <gtest/gtest.h>

#include "platform/window/Snapshot.h"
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

// A date field listening for a few date keys and the keypad's plus, a kind list for keypad 5, the window
// for F5: a field's keys are heard only while the user is in that field, the window's anywhere.
TEST(AlertKeys, AFieldHearsItsOwnKeysOnlyWhileTheUserIsInIt)
{
    SampleCompany c;
    std::string date, name, kind = "Job";
    std::vector<std::pair<std::string, Key>> heard;
    WindowManager w(c.s, "Keys", "Keys");
    w.entry("?Date", date).alert({charKey('T'), charKey('+'), Key::KeypadPlus});
    w.entry("?Name", name);
    w.dropList("?Kind", kind, {"Job", "G/L Account"}).alert({Key::Keypad5});
    w.button("?Close", "Close", [&] { w.close(RequestCancelled); });
    w.onKey(Key::F5, [] {});
    w.before(EventKind::AlertKey, {}, [&](const UiEvent& e) {
        heard.emplace_back(e.control, e.key);
        return Proceed;
    });
    auto raw = [](const char* control, Key k) { return UiEvent{.kind = EventKind::AlertKey, .control = control, .key = k}; };
    c.ui.on("Keys")
        .focus("?Date").key(charKey('T')).key(Key::KeypadPlus).key(Key::F5)
        .send(raw("?Date", charKey('Q')))         // not one of the date's keys
        .focus("?Name").send(raw("?Name", charKey('T')))   // the date's key, in another field: typed, not heard
        .focus("?Kind").key(Key::Keypad5)
        .send(raw("?Kind", Key::Keypad6))
        .press("?Close");
    w.run();
    c.ui.done();
    const std::vector<std::pair<std::string, Key>> expected = {
        {"?Date", charKey('T')}, {"?Date", Key::KeypadPlus}, {"?Date", Key::F5}, {"?Kind", Key::Keypad5}};
    EXPECT_EQ(heard, expected);
    ASSERT_EQ(c.ui.refusals.size(), 3u);
    EXPECT_EQ(c.ui.refusals[0].event.key, charKey('Q'));
    EXPECT_EQ(c.ui.refusals[1].event.key, charKey('T'));
    EXPECT_EQ(c.ui.refusals[2].event.key, Key::Keypad6);
}

// A renderer learns which field listens for which keys from the snapshot.
TEST(AlertKeys, TheSnapshotNamesAFieldsKeys)
{
    SampleCompany c;
    std::string date;
    WindowManager w(c.s, "Keys", "Keys");
    w.entry("?Date", date).alert({charKey('T'), Key::KeypadMinus});
    const std::string json = toJson(snapshot(w.window()));
    EXPECT_NE(json.find(R"("alerts":["KeypadMinus","Char:T"])"), std::string::npos) << json;
}

} // namespace
} // namespace tespr::test
