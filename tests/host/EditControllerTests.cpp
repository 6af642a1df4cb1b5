/*
 * Checks that a second edit controller, made from the bundle's own factory and connected to the
 * hosted instance's component, answers the questions other hosts ask: the program parameter is a
 * list of the five kits with the expected names, and every MIDI channel and controller pair maps
 * to a parameter of its own while pairs outside that table are refused. ConnectedController owns
 * the loaded module, the controller and both connection points. The fixture builds a fresh
 * instance and connection for each test and drops the connection before the instance.
 */
#include "ExpectedLayout.h"
#include "HostedInstrument.h"

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <gtest/gtest.h>

#include <set>

// JUCE's VST3 hosting keeps the edit controller to itself and asks it only what JUCE needs.
// Other hosts ask more: whether the program parameter is a list, which parameter a MIDI
// controller on any channel drives. A second controller from the bundle's factory, connected
// to the hosted instance's component as a host connects its own, answers as it does to them.

namespace
{

using namespace Steinberg;

// Any failed step leaves the constructor early; get() then yields nullptr, which the fixture's
// assertion reports.
class ConnectedController
{
public:
    explicit ConnectedController (juce::AudioPluginInstance& instance)
    {
        // The visitor sees a component only when the instance is a VST3 client; otherwise the
        // pointer stays null and nothing is loaded.
        struct Visitor : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Vst::IComponent* component = nullptr;
        } visitor;

        instance.getExtensions (visitor);
        TUID controllerClass{};

        if (visitor.component == nullptr || ! module.open (RUMBELO_VST3_BINARY))
            return;

        if (visitor.component->getControllerClassId (controllerClass) != kResultOk)
            return;

        using GetFactory = IPluginFactory*(PLUGIN_API*) ();
        auto* getFactory = reinterpret_cast<GetFactory> (module.getFunction ("GetPluginFactory"));

        if (getFactory == nullptr)
            return;

        auto* factory = getFactory();
        void* created = nullptr;

        // The component names its controller's class id, and the factory of the separately opened
        // bundle creates that class, so this controller is separate from the one JUCE keeps.
        if (factory->createInstance (controllerClass, Vst::IEditController::iid, &created) == kResultOk)
            controller = static_cast<Vst::IEditController*> (created);

        factory->release();

        if (controller == nullptr)
            return;

        // Initialised with no host context, as nothing here answers host callbacks.
        controller->initialize (nullptr);
        // Each successful queryInterface adds a reference, which the destructor gives back.
        visitor.component->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&component));
        controller->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&connection));

        if (component != nullptr && connection != nullptr)
            connection->connect (component);
    }

    // Disconnects before releasing and terminates before releasing. The module member is declared
    // first, so it is destroyed after this body, and the library stays loaded while its objects
    // are released.
    ~ConnectedController()
    {
        if (connection != nullptr)
        {
            connection->disconnect (component);
            connection->release();
        }

        if (component != nullptr)
            component->release();

        if (controller != nullptr)
        {
            controller->terminate();
            controller->release();
        }
    }

    // Returns the controller only when both connection points were found, so a controller that
    // could not be connected counts as absent.
    Vst::IEditController* get() const { return connection != nullptr && component != nullptr ? controller : nullptr; }

    ConnectedController (const ConnectedController&) = delete;
    ConnectedController& operator= (const ConnectedController&) = delete;

private:
    juce::DynamicLibrary module;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* connection = nullptr;
    Vst::IConnectionPoint* component = nullptr;
};

// String128 holds null-terminated UTF-16, read here without a length.
juce::String toString (const Vst::String128 text)
{
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

class HostedController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        instance = hosted::instantiate();
        ASSERT_NE (instance, nullptr);
        connected = std::make_unique<ConnectedController> (*instance);
        controller = connected->get();
        ASSERT_NE (controller, nullptr);
    }

    void TearDown() override
    {
        // The connection goes first, so the controller disconnects while the component it holds
        // still exists.
        connected = nullptr;
        instance = nullptr;
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<ConnectedController> connected;
    Vst::IEditController* controller = nullptr;
};

// A host shows a program parameter by its names only when it is a list.
TEST_F (HostedController, TheProgramParameterIsAListOfTheKits)
{
    Vst::ParameterInfo program{};
    int programs = 0;

    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info{};

        // Counting the flagged parameters rather than stopping at the first catches a second
        // program parameter.
        if (controller->getParameterInfo (i, info) == kResultOk && (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
        {
            program = info;
            ++programs;
        }
    }

    ASSERT_EQ (programs, 1);
    EXPECT_NE (program.flags & Vst::ParameterInfo::kIsList, 0);
    // Four steps give five values; kit k is normalised as k / 4, so kit 2 is 0.5.
    ASSERT_EQ (program.stepCount, 4);

    juce::AudioProcessorParameter* hostedProgram = nullptr;

    for (auto* parameter : instance->getParameters())
        if (parameter->getName (64) == "Program")
            hostedProgram = parameter;

    ASSERT_NE (hostedProgram, nullptr);

    for (int kit = 0; kit < 5; ++kit)
    {
        Vst::String128 name{};
        ASSERT_EQ (controller->getParamStringByValue (program.id, kit / 4.0, name), kResultOk);
        EXPECT_EQ (toString (name), expected::kitNames[(size_t) kit]) << kit;
        // JUCE's own Program parameter must name each kit the same way through its text.
        EXPECT_EQ (hostedProgram->getText ((float) kit / 4.0f, 64), expected::kitNames[(size_t) kit]) << kit;
    }
}

// The client keeps one hidden parameter per channel and controller, 16 x 130; a host may ask
// about any other pair, and must hear no.
TEST_F (HostedController, MidiControllersMapOnlyInsideTheClientsTable)
{
    Vst::IMidiMapping* mapping = nullptr;
    ASSERT_EQ (controller->queryInterface (Vst::IMidiMapping::iid, reinterpret_cast<void**> (&mapping)), kResultOk);

    std::set<Vst::ParamID> mapped;

    for (int16 channel = 0; channel < 16; ++channel)
        for (Vst::CtrlNumber cc = 0; cc < Vst::kCountCtrlNumber; ++cc)
        {
            Vst::ParamID id = Vst::kNoParamId;
            // Every pair in the full table must map; collecting the ids lets the size check below
            // catch two pairs sharing one parameter.
            ASSERT_EQ (mapping->getMidiControllerAssignment (0, channel, cc, id), kResultTrue) << channel << " " << cc;
            mapped.insert (id);
        }

    EXPECT_EQ (mapped.size(), 16u * Vst::kCountCtrlNumber);

    // Each pair lies just past an edge of the table, on a negative value, or at the int16
    // extremes.
    const std::pair<int16, Vst::CtrlNumber> outside[]{
        {0, Vst::kCountCtrlNumber},
        {15, Vst::kCountCtrlNumber},
        {16, 0},
        {-1, 0},
        {0, -1},
        {0, Vst::kCtrlProgramChange + 1},
        {32767, 32767},
        {-32768, -32768},
    };

    for (auto [channel, cc] : outside)
    {
        Vst::ParamID id = Vst::kNoParamId;
        EXPECT_EQ (mapping->getMidiControllerAssignment (0, channel, cc, id), kResultFalse) << channel << " " << cc;
    }

    // Gives back the reference queryInterface added.
    mapping->release();
}

} // namespace
