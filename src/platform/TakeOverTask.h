#pragma once
// Work begun on a worker of its own that the thread needing its result may
// take over. Taken before the worker has begun it, the work runs on the
// taking thread: on a machine whose processors are all busy a new worker can
// wait long for one, and the taker would wait with it. Taken while the worker
// runs it, the taker waits for the worker's result. Either way it runs once.
//
// Made, started and taken on one thread (the owner's); the work must be safe
// to run on either thread. The worker holds its own share of the task: a
// task dropped before its worker looked at it is not run, and the worker,
// once it finds the work taken or dropped, touches nothing but that share.
// A task dropped while its worker runs the work waits for it.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

template <class T>
class CTakeOverTask {
public:
    CTakeOverTask() = default;
    // The work, not yet offered to a worker.
    explicit CTakeOverTask(std::function<T()> work) : m_state(std::make_shared<SState>())
    {
        m_state->work = std::move(work);
    }
    ~CTakeOverTask() { Drop(); }
    CTakeOverTask(CTakeOverTask&&) noexcept = default;
    CTakeOverTask& operator=(CTakeOverTask&& other) noexcept
    {
        if (this != &other) {
            Drop();
            m_state = std::move(other.m_state);
        }
        return *this;
    }
    CTakeOverTask(const CTakeOverTask&) = delete;
    CTakeOverTask& operator=(const CTakeOverTask&) = delete;

    // Offers the work to a new thread of its own.
    void StartWorker()
    {
        if (m_state)
            std::thread(WorkerRun()).detach();
    }
    // What a worker runs: the work, unless it was taken or dropped first.
    std::function<void()> WorkerRun() const
    {
        return [state = m_state] {
            if (state && state->Claim(EStage::OnWorker))
                state->Run();
        };
    }
    // Made with work and not yet taken.
    bool IsValid() const { return m_state != nullptr; }
    // The result, run here when no worker has begun it; once only.
    T Take()
    {
        const std::shared_ptr<SState> state = std::exchange(m_state, nullptr);
        if (state->Claim(EStage::Taken))
            return state->work();
        std::unique_lock lock(state->mutex);
        state->finished.wait(lock, [&] { return state->result.has_value(); });
        return std::move(*state->result);
    }

private:
    enum class EStage { Waiting, OnWorker, Taken };
    struct SState {
        std::mutex mutex;
        std::condition_variable finished;
        EStage stage = EStage::Waiting; // under the mutex
        std::function<T()> work;
        std::optional<T> result; // under the mutex; set once by the worker

        bool Claim(EStage by)
        {
            std::lock_guard lock(mutex);
            if (stage != EStage::Waiting)
                return false;
            stage = by;
            return true;
        }
        void Run()
        {
            T made = work();
            std::lock_guard lock(mutex);
            result.emplace(std::move(made));
            finished.notify_all();
        }
    };

    // A worker that has begun the work is waited for; one that has not
    // finds it gone.
    void Drop()
    {
        const std::shared_ptr<SState> state = std::exchange(m_state, nullptr);
        if (!state || state->Claim(EStage::Taken))
            return;
        std::unique_lock lock(state->mutex);
        state->finished.wait(lock, [&] { return state->result.has_value(); });
    }

    std::shared_ptr<SState> m_state;
};
