#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << output().string() << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        return program;
    }
    std::filesystem::path output() { return tempDir() / "arguments"; }
    std::vector<std::string> arguments() {
        std::ifstream in(output());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(DesktopNotifierTest, TitleAndTextArriveAsArgumentsAndNeverReachAShell) {
    DesktopNotifier notifier(fakeProgram());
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
    EXPECT_TRUE(notifier.waitAll(0ms));
}

TEST_F(DesktopNotifierTest, DeliveredNotificationsAlsoGoToTheDesktop) {
    auto& notifications = engine().service<Notifications>();
    auto now = std::chrono::system_clock::now();
    notifications.setClock([&now] { return now; });
    notifications.setDesktop(std::make_unique<DesktopNotifier>(fakeProgram()));
    notifications.schedule(NotificationRequest{"Zuvi Girl", "New Challenge Unlocked", 1s, "", "", "from notification"});
    now += 1s;
    frames(1);
    notifications.setDesktop(nullptr);  // waits for the program
    EXPECT_EQ(arguments(), (std::vector<std::string>{"--app-name=Zuvy Girl", "--", "Zuvi Girl", "New Challenge Unlocked"}));
}

TEST_F(DesktopNotifierTest, TheDesktopShowsAReminderInThePlayersLanguageAndTheScheduleKeepsItsEnglish) {
    Language& language = engine().service<Language>();
    language.add("es", Catalogue::parse("msgid \"New Challenge Unlocked\"\nmsgstr \"Nuevo reto desbloqueado\"\n", "es.po"));
    // The player's choice, which the program's start puts in place.
    engine().store().setInt("Language", Language::codeNumber("es"));
    auto& notifications = engine().service<Notifications>();
    auto now = std::chrono::system_clock::now();
    notifications.setClock([&now] { return now; });
    notifications.setDesktop(std::make_unique<DesktopNotifier>(fakeProgram()));
    notifications.schedule(NotificationRequest{"Zuvi Girl", "New Challenge Unlocked", 1s, "", "", "from notification"});
    now += 1s;
    frames(1);
    notifications.setDesktop(nullptr);
    EXPECT_EQ(arguments(), (std::vector<std::string>{"--app-name=Zuvy Girl", "--", "Zuvi Girl", "Nuevo reto desbloqueado"}));
    const auto delivered = notifications.delivered();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].text, "New Challenge Unlocked");
}

}  // namespace
}  // namespace zuvy::test
