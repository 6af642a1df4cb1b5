#include "ExpectedLayout.h"
#include "HostedInstrument.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace
{

using namespace std::chrono_literals;

/** Ends the whole program with a failure when it outlives its deadline, naming the step that
    hung: a hang inside the instrument must fail the run, not stall it until CI gives up. */
class Watchdog
{
public:
    Watchdog (std::chrono::seconds deadline, int round) :
        thread ([this, deadline, round]
                { watch (deadline, round); })
    {
    }

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            finished = true;
        }

        wake.notify_one();
        thread.join();
    }

    void enter (const char* stepName) { step.store (stepName); }

private:
    void watch (std::chrono::seconds deadline, int round)
    {
        std::unique_lock<std::mutex> lock (mutex);

        if (wake.wait_for (lock, deadline, [this]
                           { return finished; }))
            return;

        std::fprintf (stderr, "\nThe hosted instrument hung in round %d while %s; stopped after %d s.\n",
                      round, step.load(), (int) deadline.count());
        std::fflush (stderr);
        std::_Exit (EXIT_FAILURE);
    }

    std::atomic<const char*> step{"starting"};
    std::mutex mutex;
    std::condition_variable wake;
    bool finished = false;
    std::thread thread;
};

/** Plays a note in every block, as a host's audio thread would, until told to stop. The
    host's program and parameter changes reach the instrument through these blocks too. */
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& instanceToPlay) :
        instance (instanceToPlay),
        thread ([this]
                { run(); })
    {
    }

    ~AudioThread()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, hosted::blockSize);
        juce::MidiBuffer midi;

        for (int block = 0; ! stop; ++block)
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (10, 36 + block % 12, 0.8f), block % hosted::blockSize);
            buffer.clear();
            instance.processBlock (buffer, midi);
        }
    }

    juce::AudioPluginInstance& instance;
    std::atomic<bool> stop{false};
    std::thread thread;
};

juce::AudioProcessorParameter* programParameter (juce::AudioPluginInstance& instance)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (128) == "Program")
            return parameter;

    return nullptr;
}

/** One of the host's calls, chosen at random: mostly a program change, which rewrites all
    twelve pads and so keeps JUCE's message thread busy writing them into the parameter tree;
    else a parameter change (the program selector among them, as automation may move it),
    a save or a restore. */
void callLikeAHost (juce::AudioPluginInstance& instance, juce::AudioProcessorParameter& programSelector,
                    juce::Random& random, const juce::MemoryBlock& saved)
{
    const int choice = random.nextInt (8);

    if (choice < 5)
    {
        instance.setCurrentProgram (random.nextInt (5));
    }
    else if (choice == 5)
    {
        const auto index = random.nextInt (expected::numOwnParameters + 1);
        auto* parameter = index < expected::numOwnParameters ? hosted::findParameter (instance, expected::parameterId (index))
                                                             : &programSelector;
        parameter->setValueNotifyingHost (random.nextFloat());
    }
    else if (choice == 6)
    {
        juce::MemoryBlock state;
        instance.getStateInformation (state);
    }
    else
    {
        instance.setStateInformation (saved.getData(), (int) saved.getSize());
    }
}

// A host calls in on its own thread while the instrument's JUCE message thread flushes its
// parameters on a timer and a block is processed on the audio thread; then it deletes the
// instance. Two threads in one of JUCE's listener lists leave it corrupt, which shows as a
// hang in the deletion (or a crash), so every round runs under a watchdog.
TEST (HostedThreads, CallsFromTheHostsThreadsNeverHangTheDeletion)
{
    constexpr int rounds = 12;

    for (int round = 0; round < rounds; ++round)
    {
        Watchdog watchdog (60s, round);
        watchdog.enter ("creating the instance");
        auto instance = hosted::instantiate();
        ASSERT_NE (instance, nullptr);

        auto* programSelector = programParameter (*instance);
        ASSERT_NE (programSelector, nullptr);

        const int savedKit = round % 5;
        instance->setCurrentProgram (savedKit);
        hosted::render (*instance, {});
        juce::MemoryBlock saved;
        instance->getStateInformation (saved);

        {
            watchdog.enter ("calling in from the host's thread");
            AudioThread audio (*instance);
            juce::Random random (round);

            for (const auto until = std::chrono::steady_clock::now() + 1s; std::chrono::steady_clock::now() < until;)
                callLikeAHost (*instance, *programSelector, random, saved);

            watchdog.enter ("stopping the audio thread");
        }

        // The instrument is still whole: the state saved before the storm comes back.
        watchdog.enter ("restoring the saved state");
        instance->setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_EQ (instance->getCurrentProgram(), savedKit) << "round " << round;

        watchdog.enter ("deleting the instance");
        instance.reset();
    }
}

} // namespace
