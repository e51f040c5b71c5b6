/*
 * Runs the desktop notifier with small shell scripts in the place of the real sender, so no
 * desktop is needed. Each script writes what happened to it, its arguments or the fact that it was
 * started, into a file in the temporary directory. A test sends, waits for the script to end and
 * only then reads the file, since the sender is a process of its own. The last tests go through
 * the notification service instead, with a clock they move by hand, and check what reaches the
 * desktop once a reminder is due.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/notifications/DesktopNotifier.h"
#include "platform/notifications/Notifications.h"
#include "platform/store/Store.h"
#include "platform/text/Language.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

using namespace std::chrono_literals;

class DesktopNotifierTest : public EngineTest {
protected:
    // A stand-in for notify-send that writes each argument it got on a line.
    std::filesystem::path fakeProgram() {
        const auto program = tempDir() / "fake-notify";
        // "$@" in double quotes keeps each argument whole, spaces included. The temporary stream
        // closes the file at the end of this statement, which has to happen before the script is
        // run: Linux refuses to execute a file that is still open for writing.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << output().string() << "'\n";
        // A new file has no execute permission, and without it the script could not be started.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        return program;
    }
    std::filesystem::path output() { return tempDir() / "arguments"; }
    std::vector<std::string> arguments() {
        std::ifstream in(output());
        std::vector<std::string> lines;
        // An argument with a line break in it would come back as two entries, so the tests send
        // single lines.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The challenge reminder comes due and goes to the fake program; the
    // sender is let go (waited for) before the test reads what it got.
    Notifications& deliverReminderToTheDesktop() {
        auto& notifications = engine().service<Notifications>();
        auto now = std::chrono::system_clock::now();
        // The clock reads the local variable by reference, so moving it forward below is enough to
        // make time pass for the service.
        notifications.setClock([&now] { return now; });
        notifications.setDesktop(std::make_unique<DesktopNotifier>(fakeProgram()));
        notifications.schedule(
            NotificationRequest{"Zuvi Girl", "New Challenge Unlocked", 1s, "", "", "from notification"});
        // The reminder was set for 1 s ahead, so it is now exactly due and the next frame delivers
        // it.
        now += 1s;
        frames(1);
        notifications.setDesktop(nullptr);
        const auto fixed = now;
        // The service outlives this function, so the clock that refers to the local variable is
        // replaced by one with its own copy.
        notifications.setClock([fixed] { return fixed; });
        return notifications;
    }
};

TEST_F(DesktopNotifierTest, TitleAndTextArriveAsArgumentsAndNeverReachAShell) {
    DesktopNotifier notifier(fakeProgram());
    // The leading "-x" would pass for an option if "--" did not come before it. Were a shell to
    // read the text, the substitutions and the "; touch" would create a file named pwned.
    const std::string title = "-x $(touch pwned) `touch pwned`; touch pwned";
    const std::string text = "New 'challenge' \"unlocked\" && touch pwned";
    ASSERT_TRUE(notifier.send(title, text));
    ASSERT_TRUE(notifier.waitAll(5s));

    EXPECT_EQ(arguments(), (std::vector<std::string>{"--app-name=Zuvy Girl", "--", title, text}));
    EXPECT_FALSE(std::filesystem::exists(tempDir() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(DesktopNotifierTest, AProgramThatCannotStartIsReportedNotThrown) {
    DesktopNotifier notifier(tempDir() / "missing-program");
    EXPECT_FALSE(notifier.send("Zuvy Girl", "New challenge unlocked"));
    // Nothing was started, so even a wait of no length succeeds.
    EXPECT_TRUE(notifier.waitAll(0ms));
}

// No daemon on the bus: notify-send fails (or is killed) and the game
// hears of it once, starts no more of them, and never waits on one.
TEST_F(DesktopNotifierTest, ASenderThatFailsIsReportedOnceAndNotStartedAgain) {
    struct Case {
        const char* name;
        const char* body;
        const char* says;
    };
    // In the second script $$ is the shell's own process id, so it ends by a signal and has no
    // exit code to report.
    const Case cases[] = {
        {"no daemon", "echo run >> '%RUNS%'; exit 1", "could not show a reminder (it exited with 1)"},
        {"killed", "echo run >> '%RUNS%'; kill -9 $$", "could not show a reminder (it was stopped by a signal)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name may contain a space, as in "no daemon.runs", which is why the scripts put
        // the path in quotes.
        const auto runs = tempDir() / (std::string(c.name) + ".runs");
        std::string body = c.body;
        // 6 is the length of the %RUNS% mark that the real path replaces.
        body.replace(body.find("%RUNS%"), 6, runs.string());
        const auto program = tempDir() / (std::string(c.name) + ".sh");
        std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        std::vector<std::string> lines;
        // The lines are declared before the notifier, so they are still there for as long as it
        // may report to them.
        DesktopNotifier notifier(program, [&](const std::string& line) { lines.push_back(line); });
        ASSERT_TRUE(notifier.send("Zuvy Girl", "New challenge unlocked"));
        ASSERT_TRUE(notifier.waitAll(5s));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("reminders show in the game only"), std::string::npos) << lines[0];
        // The failure is remembered: this send is refused without a new process, and the single
        // line in the runs file confirms it.
        EXPECT_FALSE(notifier.send("Zuvy Girl", "Come back"));
        notifier.reap();
        EXPECT_EQ(lines.size(), 1u);
        std::ifstream in(runs);
        int started = 0;
        for (std::string line; std::getline(in, line);) ++started;
        EXPECT_EQ(started, 1);
    }
}

// What the desktop's front end looks for: notify-send on PATH, and a bus
// for it to reach a daemon on.
TEST_F(DesktopNotifierTest, TheSenderIsFoundOnPathOnlyWithASessionBus) {
    const auto bin = tempDir() / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(fakeProgram(), bin / "notify-send");
    struct Saved {
        const char* name;
        // Empty optional means the variable was not set, which is different from set to an empty
        // text; the restore at the end unsets it again.
        std::optional<std::string> value;
    };
    // The environment belongs to the whole process, so the values are kept here and put back after
    // the cases.
    std::vector<Saved> saved;
    for (const char* name : {"PATH", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    struct Case {
        const char* name;
        std::string path;
        const char* bus;
        const char* whyNot;  // nullptr: found
    };
    // In the last case the first PATH entry does not have the program, so the search has to go on
    // to the second.
    const Case cases[] = {
        {"no bus", bin.string(), nullptr, "no session bus"},
        {"no program", "/nonexistent", "unix:path=/nonexistent", "no notify-send on PATH"},
        {"both", "/nonexistent:" + bin.string(), "unix:path=/nonexistent", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::setenv("PATH", c.path.c_str(), 1);
        ::unsetenv("XDG_RUNTIME_DIR");
        if (c.bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", c.bus, 1);
        else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        std::string whyNot;
        // On failure the result is null and the reason is written to whyNot.
        const auto found = DesktopNotifier::find({}, &whyNot);
        if (c.whyNot == nullptr) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->program(), bin / "notify-send");
        } else {
            EXPECT_EQ(found, nullptr);
            EXPECT_NE(whyNot.find(c.whyNot), std::string::npos) << whyNot;
        }
    }
    for (const Saved& s : saved) {
        if (s.value) ::setenv(s.name, s.value->c_str(), 1);
        else ::unsetenv(s.name);
    }
}

TEST_F(DesktopNotifierTest, DeliveredNotificationsAlsoGoToTheDesktop) {
    deliverReminderToTheDesktop();
    // The application name is added by the notifier, while the title is passed on as it was
    // scheduled.
    EXPECT_EQ(arguments(),
              (std::vector<std::string>{"--app-name=Zuvy Girl", "--", "Zuvi Girl", "New Challenge Unlocked"}));
}

TEST_F(DesktopNotifierTest, TheDesktopShowsAReminderInThePlayersLanguageAndTheScheduleKeepsItsEnglish) {
    Language& language = engine().service<Language>();
    language.add("es",
                 Catalogue::parse("msgid \"New Challenge Unlocked\"\nmsgstr \"Nuevo reto desbloqueado\"\n", "es.po"));
    // The player's choice, which the program's start puts in place.
    engine().store().setInt("Language", Language::codeNumber("es"));
    Notifications& notifications = deliverReminderToTheDesktop();
    // The catalogue has an entry for the text but none for the title, which therefore arrives
    // unchanged.
    EXPECT_EQ(arguments(),
              (std::vector<std::string>{"--app-name=Zuvy Girl", "--", "Zuvi Girl", "Nuevo reto desbloqueado"}));
    const auto delivered = notifications.delivered();
    ASSERT_EQ(delivered.size(), 1u);
    // The translation is made on the way to the desktop; the delivered record still has the text
    // it was scheduled with.
    EXPECT_EQ(delivered[0].text, "New Challenge Unlocked");
}

}  // namespace
}  // namespace zuvy::test
