/*
 * Checks the messages passed between objects through Qt's event queue. Posted messages wait until
 * the receiver's event loop runs, while a sent one returns the handler's result directly. Two
 * small receivers note what reaches OnAppMessage, and a record that counts its copies shows who
 * frees a posted payload. The remaining cases destroy the receiver or the source before delivery
 * and expect the message to be dropped.
 */
#include "platform/AppMessage.h"

#include "support/TestWait.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Keeps the last message. m_message 0 means that nothing has arrived, so tests post nonzero
// numbers. The result 77 can be told from the 0 that a null receiver gives.
class CRecorder : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_message = message;
        m_wParam = wParam;
        m_lParam = lParam;
        m_thread = QThread::currentThread();
        return 77;
    }

    UINT m_message = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
    QThread* m_thread = nullptr;
};

} // namespace

TEST(AppMessage, PostedFromAWorkerArrivesOnTheGuiThread)
{
    CRecorder recorder;
    // Both values would change if they were cut to 32 bits or lost their sign on the way.
    std::thread worker([&] { PostAppMessage(&recorder, WM_APP + 5, WPARAM(0xFFFFFFFF12345678ULL), LPARAM(-9)); });
    worker.join();
    EXPECT_EQ(recorder.m_message, 0u); // nothing happens before the loop runs
    EXPECT_TRUE(WaitUntil([&] { return recorder.m_message != 0; }));
    EXPECT_EQ(recorder.m_message, WM_APP + 5);
    EXPECT_EQ(recorder.m_wParam, WPARAM(0xFFFFFFFF12345678ULL));
    EXPECT_EQ(recorder.m_lParam, LPARAM(-9));
    EXPECT_EQ(recorder.m_thread, QCoreApplication::instance()->thread());
}

TEST(AppMessage, SendReturnsTheHandlersResult)
{
    CRecorder recorder;
    EXPECT_EQ(SendAppMessage(&recorder, WM_APP + 1, 1, 2), 77);
    EXPECT_EQ(recorder.m_lParam, 2);
    // A null receiver is allowed and gives 0.
    EXPECT_EQ(SendAppMessage(nullptr, WM_APP + 1), 0);
}

// Qt discards the events still queued for an object when that object is destroyed.
TEST(AppMessage, PostToADestroyedObjectIsDropped)
{
    auto* recorder = new CRecorder;
    PostAppMessage(recorder, WM_APP + 2);
    delete recorder;
    QCoreApplication::processEvents(); // must not reach freed memory
    SUCCEED();
}

namespace {

// A record that counts its living copies.
struct TCountedRecord {
    explicit TCountedRecord(int v, int* living) : value(v), living(living) { ++*living; }
    TCountedRecord(const TCountedRecord& other) : value(other.value), living(other.living) { ++*living; }
    // Without assignment, the count changes just on construction and destruction, so it equals the
    // number of living records.
    TCountedRecord& operator=(const TCountedRecord&) = delete;
    ~TCountedRecord() { --*living; }
    int value;
    int* living;
};

// Reads the record through the pointer in lParam and keeps the values, not the pointer, because
// the record is freed after delivery.
class CRecordReader : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT, WPARAM wParam, LPARAM lParam) override
    {
        codes.push_back(int(wParam));
        values.push_back(reinterpret_cast<const TCountedRecord*>(lParam)->value);
        return 0;
    }
    std::vector<int> codes;
    std::vector<int> values;
};

} // namespace

TEST(AppMessage, APostedRecordTravelsInItsEventAndIsFreedDeliveredOrNot)
{
    int living = 0;
    CRecordReader reader;
    {
        TCountedRecord record(1, &living);
        EXPECT_TRUE(PostAppMessageRecord(&reader, WM_APP + 3, 10, record));
        record.value = 2; // the sender's next change does not reach the posted copy
        EXPECT_TRUE(PostAppMessageRecord(&reader, WM_APP + 3, 11, record));
    }
    EXPECT_EQ(living, 2); // the two copies in the queue
    // Delivers what is queued for this receiver at once, in posting order.
    QCoreApplication::sendPostedEvents(&reader);
    EXPECT_EQ(reader.codes, (std::vector<int>{10, 11}));
    EXPECT_EQ(reader.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(living, 0);

    // Never delivered: the receiver is gone first.
    auto* gone = new CRecordReader;
    EXPECT_TRUE(PostAppMessageRecord(gone, WM_APP + 3, 12, TCountedRecord(3, &living)));
    // The temporary passed in has died at the end of the statement above; the one left is the
    // queued copy.
    EXPECT_EQ(living, 1);
    delete gone;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(living, 0);

    // With no receiver the post reports false and leaves no copy behind.
    EXPECT_FALSE(PostAppMessageRecord(nullptr, WM_APP + 3, 13, TCountedRecord(4, &living)));
    EXPECT_EQ(living, 0);
}

TEST(AppMessage, AMessageAboutADestroyedSourceIsDropped)
{
    CRecorder recorder;
    auto* gone = new QObject;
    QObject kept;
    PostAppMessageFrom(gone, &recorder, WM_APP + 3, 1, 2);
    delete gone;
    PostAppMessageFrom(&kept, &recorder, WM_APP + 4, 5, 6);
    ASSERT_TRUE(WaitUntil([&] { return recorder.m_message != 0; }));
    // Events to one receiver arrive in posting order, so the first one was
    // dropped when the second arrived.
    EXPECT_EQ(recorder.m_message, WM_APP + 4);
    EXPECT_EQ(recorder.m_wParam, WPARAM(5));
    EXPECT_EQ(recorder.m_lParam, LPARAM(6));
}
