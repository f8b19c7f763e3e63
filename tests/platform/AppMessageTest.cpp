#include "platform/AppMessage.h"

#include "support/TestWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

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
    std::thread worker([&] { PostAppMessage(&recorder, WM_APP + 5, WPARAM(0xFFFFFFFF12345678ULL), LPARAM(-9)); });
    worker.join();
    EXPECT_EQ(recorder.m_message, 0u); // nothing happens before the loop runs
    QElapsedTimer timer;
    timer.start();
    while (recorder.m_message == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents();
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
    EXPECT_EQ(SendAppMessage(nullptr, WM_APP + 1), 0);
}

TEST(AppMessage, PostToADestroyedObjectIsDropped)
{
    auto* recorder = new CRecorder;
    PostAppMessage(recorder, WM_APP + 2);
    delete recorder;
    QCoreApplication::processEvents(); // must not reach freed memory
    SUCCEED();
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
