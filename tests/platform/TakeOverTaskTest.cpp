/*
 * Pits a task's owner against a worker thread over one piece of work and checks which of them runs
 * it, how often, and where the result ends up. A counted work goes into the task, WorkerRun or
 * StartWorker offers it to a worker, and Take or the task's destruction settles the race from the
 * owner's side. Atomic flags in the counted work let a test hold the worker in mid-run, so that
 * both orders of arrival can be forced.
 */
#include "platform/TakeOverTask.h"

#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// A work that counts its runs and names the thread it ran on.
struct SCountedWork {
    std::atomic<int> runs{0};
    std::atomic<bool> started{false};
    std::atomic<bool> release{true};
    std::atomic<bool> finished{false};
    std::thread::id ranOn;

    // The returned closure keeps a pointer to this object, so the counter has to be declared
    // before the task and outlive the worker's run.
    std::function<std::unique_ptr<int>()> Work(int value)
    {
        return [this, value] {
            ranOn = std::this_thread::get_id();
            ++runs;
            started = true;
            while (!release)
                std::this_thread::yield();
            auto made = std::make_unique<int>(value);
            finished = true;
            return made;
        };
    }
};

} // namespace

TEST(TakeOverTask, TakenBeforeTheWorkerBeganItRunsOnTheTaker)
{
    SCountedWork counted;
    CTakeOverTask<std::unique_ptr<int>> task(counted.Work(7));
    const std::function<void()> lateWorker = task.WorkerRun();
    const std::unique_ptr<int> result = task.Take();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 7);
    EXPECT_EQ(counted.ranOn, std::this_thread::get_id());
    EXPECT_FALSE(task.IsValid());
    // The worker that comes after finds nothing to do.
    std::thread(lateWorker).join();
    EXPECT_EQ(counted.runs.load(), 1);
}

TEST(TakeOverTask, TakenWhileTheWorkerRunsItGetsTheWorkersResult)
{
    SCountedWork counted;
    counted.release = false;
    CTakeOverTask<std::unique_ptr<int>> task(counted.Work(11));
    std::thread worker(task.WorkerRun());
    // The id is read before join, which resets it to that of no thread.
    const std::thread::id workerId = worker.get_id();
    ASSERT_TRUE(WaitUntil([&] { return counted.started.load(); }));
    // Take blocks this thread until the work ends, so the release comes from another one.
    std::thread releaser([&] { counted.release = true; });
    const std::unique_ptr<int> result = task.Take();
    releaser.join();
    worker.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 11);
    EXPECT_EQ(counted.ranOn, workerId);
    EXPECT_EQ(counted.runs.load(), 1);
}

TEST(TakeOverTask, ADroppedTaskIsNotRunAndARunningOneIsWaitedFor)
{
    SCountedWork dropped;
    std::function<void()> lateWorker;
    {
        CTakeOverTask<std::unique_ptr<int>> task(dropped.Work(1));
        lateWorker = task.WorkerRun();
    }
    std::thread(lateWorker).join();
    EXPECT_EQ(dropped.runs.load(), 0);

    SCountedWork running;
    running.release = false;
    std::thread worker;
    {
        CTakeOverTask<std::unique_ptr<int>> task(running.Work(2));
        worker = std::thread(task.WorkerRun());
        ASSERT_TRUE(WaitUntil([&] { return running.started.load(); }));
        running.release = true;
    }
    // Dropping it waited for the worker's work to end.
    EXPECT_TRUE(running.finished.load());
    worker.join();
    EXPECT_EQ(running.runs.load(), 1);
}

TEST(TakeOverTask, AStartedWorkersResultArrivesWhicheverThreadRunsIt)
{
    // Either thread may win a round, so the thread is not checked, just the value and the single
    // run.
    for (int i = 0; i < 50; ++i) {
        SCountedWork counted;
        CTakeOverTask<std::unique_ptr<int>> task(counted.Work(i));
        task.StartWorker();
        const std::unique_ptr<int> result = task.Take();
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, i);
        EXPECT_EQ(counted.runs.load(), 1);
    }
}
