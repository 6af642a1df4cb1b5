#include "../DamagedDocuments.h"
#include "TopLevelWindows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

// JUCE's standalone wrapper reads its settings file before any window opens and hands the
// saved state in it to the instrument. Whatever the file holds, the program must open its
// window, and with its defaults when the file or the state in it is damaged. Each case
// starts the built program with HOME in a fresh folder that holds the file, waits for the
// window, closes it as a window manager would (the wrapper then saves the state it runs
// with) and reads what it saved.

namespace
{

constexpr const char* title = "Rumbelos Haven";
constexpr juce::uint32 windowTimeoutMs = 30000, exitTimeoutMs = 30000;

struct Run
{
    bool windowAppeared = false;
    bool exitedCleanly = false;                   // after the close request, in time, with status 0
    std::unique_ptr<juce::XmlElement> savedState; // what the wrapper saved on closing
};

/** JUCE's binary XML block, as the settings file keeps it, as XML. */
std::unique_ptr<juce::XmlElement> stateXml (const juce::MemoryBlock& block)
{
    if (block.getSize() <= 8)
        return nullptr;

    return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 8));
}

juce::MemoryBlock stateBlock (const juce::XmlElement& state)
{
    return damaged::block (state.toString (juce::XmlElement::TextFormat().singleLine()).toStdString());
}

std::string settingsHolding (const juce::MemoryBlock& state, const std::string& more = {})
{
    return "<PROPERTIES><VALUE name=\"filterState\" val=\"" + state.toBase64Encoding().toStdString() + "\"/>" + more + "</PROPERTIES>";
}

bool waitForExit (pid_t child, juce::uint32 timeoutMs, int& status)
{
    const auto deadline = juce::Time::getMillisecondCounter() + timeoutMs;

    for (;;)
    {
        if (waitpid (child, &status, WNOHANG) == child)
            return true;

        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::Thread::sleep (20);
    }
}

/** A fresh HOME for one run of the program: its settings file, and an ALSA set-up whose
    default device cannot open, so that the program touches no sound card and runs without an
    audio thread, as on a machine without one. */
struct TemporaryHome
{
    explicit TemporaryHome (const std::optional<std::string>& settings)
    {
        settingsFile.getParentDirectory().createDirectory();

        if (settings.has_value())
            settingsFile.replaceWithData (settings->data(), settings->size());

        folder.getChildFile (".asoundrc").replaceWithText ("pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n");
    }

    ~TemporaryHome() { folder.deleteRecursively(); }

    /** This process's environment, with HOME and XDG_CONFIG_HOME here. */
    std::vector<std::string> environment() const
    {
        std::vector<std::string> variables{"HOME=" + folder.getFullPathName().toStdString(),
                                           "XDG_CONFIG_HOME=" + settingsFile.getParentDirectory().getFullPathName().toStdString()};

        for (auto** v = environ; *v != nullptr; ++v)
            if (! juce::String (*v).startsWith ("HOME=") && ! juce::String (*v).startsWith ("XDG_CONFIG_HOME="))
                variables.push_back (*v);

        return variables;
    }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("rumbelo-home", {}, false);
    const juce::File settingsFile = folder.getChildFile (".config").getChildFile (juce::String (title) + ".settings");
};

pid_t startStandalone (std::vector<std::string> environment)
{
    std::vector<char*> envp;

    for (auto& v : environment)
        envp.push_back (v.data());

    envp.push_back (nullptr);
    std::string program = RUMBELO_STANDALONE_BINARY;
    char* argv[]{program.data(), nullptr};
    pid_t child = 0;
    return posix_spawn (&child, argv[0], nullptr, nullptr, argv, envp.data()) == 0 ? child : 0;
}

std::unique_ptr<juce::XmlElement> savedState (const juce::File& settingsFile)
{
    if (auto saved = juce::parseXML (settingsFile))
        if (auto* value = saved->getChildByAttribute ("name", "filterState"))
        {
            juce::MemoryBlock block;

            if (block.fromBase64Encoding (value->getStringAttribute ("val")))
                return stateXml (block);
        }

    return nullptr;
}

/** Starts the standalone with this settings file (none if empty) and closes it again. One
    connection watches every run: the display's last client leaving would reset the server. */
Run run (const std::optional<std::string>& settings)
{
    static TopLevelWindows windows;
    const TemporaryHome home (settings);
    const auto child = windows.isConnected() ? startStandalone (home.environment()) : 0;
    Run result;

    if (child == 0)
        return result;

    int status = 0;
    bool exited = false;

    for (const auto deadline = juce::Time::getMillisecondCounter() + windowTimeoutMs;
         ! result.windowAppeared && ! exited && juce::Time::getMillisecondCounter() < deadline;)
    {
        juce::Thread::sleep (20);
        result.windowAppeared = windows.find (title) != 0;
        exited = waitpid (child, &status, WNOHANG) == child;
    }

    // The wrapper may still replace its first window while it sets itself up, and a request
    // to a window it replaces is lost: ask the current one again until the program ends.
    for (const auto deadline = juce::Time::getMillisecondCounter() + exitTimeoutMs;
         result.windowAppeared && ! exited && juce::Time::getMillisecondCounter() < deadline;)
    {
        if (auto current = windows.find (title))
            windows.requestClose (current);

        exited = waitForExit (child, 500, status);
    }

    if (! exited)
    {
        kill (child, SIGKILL);
        waitpid (child, &status, 0);
    }

    result.exitedCleanly = result.windowAppeared && exited && WIFEXITED (status) && WEXITSTATUS (status) == 0;
    result.savedState = savedState (home.settingsFile);
    return result;
}

class StandaloneSettings : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto fresh = run (std::nullopt);
        ASSERT_TRUE (fresh.windowAppeared && fresh.exitedCleanly && fresh.savedState != nullptr);
        defaults = std::move (fresh.savedState);

        // Another kit and another master gain: what a restore would show.
        edited = std::make_unique<juce::XmlElement> (*defaults);
        edited->setAttribute ("kit", 3);
        edited->getChildByAttribute ("id", "gain")->setAttribute ("value", -16.5);
    }

    static void TearDownTestSuite()
    {
        defaults = nullptr;
        edited = nullptr;
    }

    static inline std::unique_ptr<juce::XmlElement> defaults, edited;
};

struct Case
{
    std::string name;
    std::string settings;
};

void check (const Case& c, const juce::XmlElement& expected)
{
    SCOPED_TRACE (c.name);
    const auto result = run (c.settings);

    ASSERT_TRUE (result.windowAppeared) << "no window within " << windowTimeoutMs << " ms";
    EXPECT_TRUE (result.exitedCleanly);
    ASSERT_NE (result.savedState, nullptr);
    EXPECT_TRUE (result.savedState->isEquivalentTo (&expected, false))
        << "kit " << result.savedState->getIntAttribute ("kit") << ", gain "
        << result.savedState->getChildByAttribute ("id", "gain")->getStringAttribute ("value");
}

TEST_F (StandaloneSettings, AnIntactFileRestoresItsState)
{
    check ({"intact", settingsHolding (stateBlock (*edited))}, *edited);
}

TEST_F (StandaloneSettings, ADamagedStateInTheFileLeavesTheDefaults)
{
    for (const auto& document : damaged::documents())
        check ({document.name, settingsHolding (damaged::block (document.xml))}, *defaults);
}

TEST_F (StandaloneSettings, DamagedSettingsXmlLeavesTheDefaults)
{
    const auto state = stateBlock (*edited);
    const auto intact = settingsHolding (state);
    const auto closing = intact.size() - std::string ("</PROPERTIES>").size();

    const Case cases[]{
        {"a processing instruction between the / and the > of a value", intact.substr (0, closing - 2) + "/<?a?>></PROPERTIES>"},
        {"20,000 nested elements", settingsHolding (state, damaged::repeated ("<a>", 20000) + damaged::repeated ("</a>", 20000))},
        {"a lone UTF-8 lead byte at the end", intact.substr (0, closing) + "\xF4"},
    };

    for (const auto& c : cases)
        check (c, *defaults);
}

// The file may name any other file, even an endless one; what it names is read only so far.
TEST_F (StandaloneSettings, AnEndlessExternalFileIsReadOnlySoFar)
{
    const auto settings = "<!DOCTYPE PROPERTIES SYSTEM \"/dev/zero\">" + settingsHolding (stateBlock (*edited), "<VALUE name=\"other\" val=\"&unknown;\"/>");
    check ({"/dev/zero as the document type's file", settings}, *edited);
}

} // namespace
