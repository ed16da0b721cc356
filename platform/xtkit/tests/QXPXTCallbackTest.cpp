// Object callbacks through a host service made here.
#include "platform/xtkit/QXPXTCallback.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace xtkit {
namespace {

// What the fake host keeps for a registration: the code to select it by, and the function and
// context to call it with.
struct Registered {
    std::int32_t code;
    XTObjectCallbackProc proc;
    void* context;
};

// A host service whose state is static, because the service table holds plain functions that
// receive no host object. Tests therefore share this state, and SetUp has to reset it.
struct FakeService {
    static inline std::map<std::uint64_t, Registered> registered;
    // Not reset between tests, so ids keep rising and the map's order is the order of
    // registration.
    static inline std::uint64_t next = 1;
    static inline XTError answer = XT_NOERR;

    static XTError registerCallback(XTensionID, std::int32_t code, std::uint32_t, std::int32_t,
        XTObjectCallbackProc proc, void* context, std::uint64_t* registration)
    {
        // A refusal leaves both the map and the caller's registration id untouched.
        if (answer != XT_NOERR)
            return answer;
        *registration = next++;
        registered[*registration] = { code, proc, context };
        return XT_NOERR;
    }
    static XTError unregisterCallback(std::uint64_t registration)
    {
        // Erasing an id that is not there does nothing and still reports success.
        registered.erase(registration);
        return XT_NOERR;
    }
    // Calls what is registered for the code, as a host would.
    static std::vector<XTError> run(std::int32_t code, void* record)
    {
        std::vector<XTError> results;
        // Results come in ascending id order, one for each registration with the code, so an empty
        // vector means that nothing was called.
        for (const auto& [id, r] : registered) {
            if (r.code == code)
                results.push_back(r.proc(record, r.context));
        }
        return results;
    }
};

const xtcallbackservice kService { sizeof(xtcallbackservice), &FakeService::registerCallback,
    &FakeService::unregisterCallback };

// The callback target. addMenus keeps what it was given for the test to look at, while updateMenus
// returns -1 so that a method's own result can be told from XT_NOERR.
struct Menu {
    int added = 0;
    void* lastRecord = nullptr;
    XTError addMenus(void* record)
    {
        ++added;
        lastRecord = record;
        return XT_NOERR;
    }
    XTError updateMenus(void*) { return -1; }
};

constexpr XTensionID kOwner = 0x5854524B;

class QXPXTCallbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeService::registered.clear();
        FakeService::answer = XT_NOERR;
        QXPXTCallback::setHostService(&kService);
    }
    // The shared instance outlives a test. Taking the host away drops its registrations, so a
    // selector left registered by one test is not refused in the next.
    void TearDown() override { QXPXTCallback::setHostService(nullptr); }
};

TEST_F(QXPXTCallbackTest, CallsTheSelectorOfTheTargetUntilUnregistered)
{
    QXPXTCallback& callbacks = QXPXTCallback::sharedInstance();
    Menu menu;
    QXPXTCallbackRegistration* add
        = callbacks.registerCallback(kOwner, XT_CB_ADDMENUS, 1, 200, &menu, &Menu::addMenus);
    QXPXTCallbackRegistration* update
        = callbacks.registerCallback(kOwner, XT_CB_UPDATEMENUS, 7, 200, &menu, &Menu::updateMenus);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(update, nullptr);

    int record = 0;
    // A vector of exactly one result shows that the code reached addMenus alone and not the other
    // registration.
    EXPECT_EQ(FakeService::run(XT_CB_ADDMENUS, &record), std::vector<XTError> { XT_NOERR });
    EXPECT_EQ(menu.added, 1);
    // The method receives the host's record pointer itself, not a copy of the record.
    EXPECT_EQ(menu.lastRecord, &record);
    EXPECT_EQ(FakeService::run(XT_CB_UPDATEMENUS, &record), std::vector<XTError> { -1 });

    callbacks.unRegisterCallback(add);
    callbacks.unRegisterCallback(add); // already gone: nothing happens
    EXPECT_TRUE(FakeService::run(XT_CB_ADDMENUS, &record).empty());
    EXPECT_EQ(menu.added, 1);
    callbacks.unRegisterCallback(update);
    // Unregistering has to reach the host as well, not just the shared instance's own bookkeeping.
    EXPECT_TRUE(FakeService::registered.empty());
}

// A selector may be registered once for each owner, whichever object is the target. A registration
// is also refused when the host answers with an error or when no host is set.
TEST_F(QXPXTCallbackTest, RefusesTheSameSelectorTwiceAndWhatTheHostRefuses)
{
    QXPXTCallback& callbacks = QXPXTCallback::sharedInstance();
    Menu first;
    Menu second;
    QXPXTCallbackRegistration* registered
        = callbacks.registerCallback(kOwner, XT_CB_ADDMENUS, 1, 200, &first, &Menu::addMenus);
    ASSERT_NE(registered, nullptr);
    // A second menu object of the same class would run the same callback twice.
    EXPECT_EQ(callbacks.registerCallback(kOwner, XT_CB_ADDMENUS, 1, 200, &second, &Menu::addMenus),
        nullptr);
    EXPECT_EQ(callbacks.registerCallback(kOwner, XT_CB_ADDMENUS, 1, 200, &first, &Menu::addMenus),
        nullptr);
    // Neither refused attempt left a registration behind in the host.
    EXPECT_EQ(FakeService::registered.size(), 1u);
    // Another owner registering the selector makes a registration of its own.
    QXPXTCallbackRegistration* other
        = callbacks.registerCallback(kOwner + 1, XT_CB_ADDMENUS, 1, 200, &second, &Menu::addMenus);
    EXPECT_NE(other, nullptr);

    // Once unregistered, the selector may be registered again.
    callbacks.unRegisterCallback(registered);
    QXPXTCallbackRegistration* again
        = callbacks.registerCallback(kOwner, XT_CB_ADDMENUS, 1, 200, &second, &Menu::addMenus);
    EXPECT_NE(again, nullptr);

    // From here on the host refuses, and its error must come back as a null registration.
    FakeService::answer = -50;
    EXPECT_EQ(callbacks.registerCallback(kOwner, XT_CB_DEACTIVATE, 1, 200, &first, &Menu::addMenus),
        nullptr);
    // Without a host nothing registers; the registrations made with the host that went are
    // dropped, so the next host takes the same selector.
    QXPXTCallback::setHostService(nullptr);
    // The fake would accept again, so the null result below comes from the missing host and not
    // from its answer.
    FakeService::answer = XT_NOERR;
    EXPECT_EQ(
        callbacks.registerCallback(kOwner, XT_CB_SETLANGUAGE, 1, 200, &first, &Menu::addMenus),
        nullptr);
    QXPXTCallback::setHostService(&kService);
    // The same owner and selector were still registered through `again` when the host went, so
    // success here shows that they were dropped.
    EXPECT_NE(callbacks.registerCallback(kOwner, XT_CB_ADDMENUS, 1, 200, &first, &Menu::addMenus),
        nullptr);
}

} // namespace
} // namespace xtkit
