#include "ExpectedLayout.h"
#include "HostedInstrument.h"
#include "ThinVst3Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

/* A host such as Ardour takes every parameter change that a block reports as the plug-in's
   new value, shows it, and hands it back as input with the next block. What the instrument
   reports must therefore be what it holds at that moment: an older value would be fed back
   and overwrite what the host or a restored session set. These tests drive the built bundle
   at the VST3 interfaces, in the order in which Ardour opens a session. */
namespace
{

using thinhost::Change;
using thinhost::ParamID;
using thinhost::ParamValue;
using Values = std::map<ParamID, ParamValue>;

constexpr int industrie = 2;

ParamID idOf (const juce::String& juceId)
{
    return (ParamID) hosted::vst3ParameterId (juceId).getLargeIntValue();
}

/** The instrument's own parameters and the program parameter: what a session stores. */
std::vector<ParamID> sessionIds (thinhost::Instance& instance)
{
    std::vector<ParamID> ids;

    for (int i = 0; i < expected::numOwnParameters; ++i)
        ids.push_back (idOf (expected::parameterId (i)));

    ids.push_back (instance.getProgramParameterId());
    return ids;
}

/** What the controller says of each of the session's parameters. */
Values controllerValues (thinhost::Instance& instance)
{
    Values result;

    for (auto id : sessionIds (instance))
        result[id] = instance.controller().getParamNormalized (id);

    return result;
}

juce::String exactly (ParamValue value)
{
    return juce::String::toDecimalStringWithSignificantFigures (value, 9);
}

/** Runs a host's work on a thread of its own, which is never the plug-in's message thread,
    and waits for it. */
template <typename Work>
void onHostThread (Work&& work)
{
    std::thread thread (std::forward<Work> (work));
    thread.join();
}

/** Reads what an instance holds, without touching it: a second instance takes its state,
    and that one's controller reads every value from its processor. */
class Probe
{
public:
    explicit Probe (thinhost::Module& module) :
        instance (module)
    {
    }

    bool isReady() const { return instance.isReady(); }

    Values valuesOf (const juce::MemoryBlock& state)
    {
        instance.setState (state);
        return controllerValues (instance);
    }

    Values valuesOf (thinhost::Instance& live) { return valuesOf (live.getState()); }

private:
    thinhost::Instance instance;
};

/** A host that keeps a value for every parameter of the session, changed by its own edits
    and by whatever the plug-in reports, and feeds every report back with the next block. */
class FeedingHost
{
public:
    FeedingHost (thinhost::Instance& pluginToHost, Probe& probeToUse) :
        shown (controllerValues (pluginToHost)),
        plugin (pluginToHost),
        probe (probeToUse)
    {
    }

    /** A program chosen by the host: on the edit controller, as VST3 hosts change programs. */
    void chooseProgram (int program)
    {
        const auto value = program / (double) (expected::kitNames.size() - 1);
        shown[plugin.getProgramParameterId()] = value;
        plugin.controller().setParamNormalized (plugin.getProgramParameterId(), value);
    }

    /** A value of the host's own for the next block, as a session's saved values are. */
    void queue (ParamID id, ParamValue value)
    {
        shown[id] = value;
        pending.push_back ({id, value});
    }

    /** An edit by hand: shown, set on the controller and queued for the next block. */
    void edit (ParamID id, ParamValue value)
    {
        plugin.controller().setParamNormalized (id, value);
        queue (id, value);
    }

    /** Runs blocks, and compares every reported value with what the plug-in holds after
        the block that reported it. */
    void play (int blocks)
    {
        for (int i = 0; i < blocks; ++i)
        {
            auto reported = plugin.process (pending);
            pending = reported;
            const auto held = probe.valuesOf (plugin);

            for (auto& change : reported)
            {
                ++reports;

                if (auto found = held.find (change.id); found != held.end())
                {
                    shown[change.id] = change.value;

                    if (change.value != found->second)
                        staleReports.add (juce::String (change.id) + ": reported " + exactly (change.value) + ", holds " + exactly (found->second));
                }
            }
        }
    }

    Values shown;
    int reports = 0;
    juce::StringArray staleReports;

private:
    thinhost::Instance& plugin;
    Probe& probe;
    std::vector<Change> pending;
};

/** The parameters on which two sets of values differ, each with both values; empty when
    they are equal. */
juce::String differences (const Values& actual, const Values& expected)
{
    juce::StringArray lines;

    for (auto& [id, value] : expected)
    {
        const auto found = actual.find (id);

        if (found == actual.end() || found->second != value)
            lines.add (juce::String (id) + ": " + (found == actual.end() ? "missing" : exactly (found->second)) + " instead of " + exactly (value));
    }

    if (actual.size() != expected.size())
        lines.add (juce::String ((int) actual.size()) + " values instead of " + juce::String ((int) expected.size()));

    return lines.joinIntoString ("\n");
}

/** A second of pad 1's note, after the blocks it takes a restored gain to settle. */
std::vector<float> renderBassDrum (thinhost::Instance& instance)
{
    std::vector<float> rendered;

    for (int block = 0; block < 8 + 94; ++block)
    {
        auto notes = block == 8 ? std::vector<int>{36} : std::vector<int>{};
        instance.process ({}, notes);

        if (block >= 8)
            rendered.insert (rendered.end(), instance.lastOutput().begin(), instance.lastOutput().end());
    }

    return rendered;
}

juce::String text (thinhost::Instance& instance, ParamID id, ParamValue value)
{
    Steinberg::Vst::String128 chars{};
    instance.controller().getParamStringByValue (id, value, chars);
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (chars)));
}

class HostFeedback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (module.isLoaded()) << RUMBELO_VST3_BINARY;
        ASSERT_TRUE (probe.isReady());
    }

    thinhost::Module module{juce::File (RUMBELO_VST3_BINARY)};
    Probe probe{module};

    // Pad 1's pitch, decay and level, edited on top of a kit as in a musician's session.
    const std::vector<Change> edits{{idOf ("p1_pitch"), 0.25}, {idOf ("p1_decay"), 0.8}, {idOf ("p1_level"), 0.6}};
};

TEST_F (HostFeedback, AReopenedSessionKeepsTheEditsMadeOnTopOfAKit)
{
    // The first session: a kit, then edits; saved.
    juce::MemoryBlock saved;
    Values savedShown;

    {
        thinhost::Instance first (module);
        ASSERT_TRUE (first.isReady());
        FeedingHost host (first, probe);

        const auto session = [&]
        {
            host.chooseProgram (industrie);
            host.play (2);

            for (auto& change : edits)
                host.edit (change.id, change.value);

            host.play (2);
            saved = first.getState();
        };

        onHostThread (session);

        EXPECT_GT (host.reports, 0) << "the kit's values must reach the host";
        EXPECT_TRUE (host.staleReports.isEmpty()) << host.staleReports.joinIntoString ("\n");
        savedShown = host.shown;
    }

    const auto savedValues = probe.valuesOf (saved);

    // Reopened as Ardour does: the remembered program on the controller from the host's
    // thread, every saved value queued, the state restored; then blocks fed back.
    thinhost::Instance second (module);
    ASSERT_TRUE (second.isReady());
    FeedingHost host (second, probe);

    const auto reopen = [&]
    {
        host.chooseProgram (industrie);

        for (auto& [id, value] : savedShown)
            if (id != second.getProgramParameterId())
                host.queue (id, value);

        second.setState (saved);
        host.play (6);
    };

    onHostThread (reopen);

    EXPECT_TRUE (host.staleReports.isEmpty()) << host.staleReports.joinIntoString ("\n");
    EXPECT_EQ (differences (host.shown, savedShown), "") << "the host shows what it saved";
    EXPECT_EQ (differences (probe.valuesOf (second), savedValues), "") << "the instrument holds what it saved";

    for (auto& change : edits)
        EXPECT_EQ (text (second, change.id, savedValues.at (change.id)), text (second, change.id, change.value))
            << "the saved state holds the edit";

    thinhost::Instance restoredAlone (module);
    ASSERT_TRUE (restoredAlone.isReady());
    restoredAlone.setState (saved);
    const auto heard = renderBassDrum (second);
    const auto saidToBeSaved = renderBassDrum (restoredAlone);
    ASSERT_EQ (heard.size(), saidToBeSaved.size());
    EXPECT_TRUE (std::equal (heard.begin(), heard.end(), saidToBeSaved.begin())) << "it sounds as saved";
}

TEST_F (HostFeedback, WhatTheHostShowsAfterAKitAndItsOwnValuesIsWhatPlays)
{
    // A kit, then values of the host's own: a session whose saved state the host could not
    // use, or one whose state the instrument ignores. Neither restores anything, so every
    // change the kit made is still to be reported.
    const juce::MemoryBlock ignoredState ("kein Zustand", 12);

    struct Case
    {
        const char* name;
        const juce::MemoryBlock* state;
    };

    for (const auto& c : {Case{"no state", nullptr}, Case{"an ignored state", &ignoredState}})
    {
        SCOPED_TRACE (c.name);
        thinhost::Instance instance (module);
        ASSERT_TRUE (instance.isReady());
        FeedingHost host (instance, probe);
        const auto before = probe.valuesOf (instance);

        const auto session = [&]
        {
            host.chooseProgram (industrie);

            for (auto& change : edits)
                host.queue (change.id, change.value);

            if (c.state != nullptr)
                instance.setState (*c.state);

            host.play (6);
        };

        onHostThread (session);

        EXPECT_TRUE (host.staleReports.isEmpty()) << host.staleReports.joinIntoString ("\n");

        const auto held = probe.valuesOf (instance);
        EXPECT_EQ (differences (host.shown, held), "") << "the host shows what plays";

        int changedByTheKit = 0;

        for (auto& [id, value] : held)
            changedByTheKit += value != before.at (id) ? 1 : 0;

        EXPECT_GT (changedByTheKit, (int) edits.size()) << "the kit's values reach the host";

        // The instrument keeps a value on its parameter's steps; the text is what it shows.
        for (auto& change : edits)
            EXPECT_EQ (text (instance, change.id, held.at (change.id)), text (instance, change.id, change.value))
                << "the host's own value plays";
    }
}

} // namespace
