// Records the calls of the minimal bodies of services not built yet, and answers for them, for the
// duration of one test.
#pragma once

#include "sim/pending_trace.h"

#include <functional>
#include <string>
#include <vector>

struct PendingCall {
    std::string name;
    int32_t a, b, c;
};

class PendingRecorder
{
  public:
    PendingRecorder()
    {
        current() = this;
        pending_call_recorder = &PendingRecorder::trace_hook;
        pending_call_answer = &PendingRecorder::answer_hook;
    }
    ~PendingRecorder()
    {
        pending_call_answer = nullptr;
        pending_call_recorder = nullptr;
        current() = nullptr;
    }
    PendingRecorder(const PendingRecorder &) = delete;
    PendingRecorder &operator=(const PendingRecorder &) = delete;

    std::vector<PendingCall> calls;
    // Answers the call with this index (0-based, counted over all calls) with this value; else answer().
    std::function<int32_t(const PendingCall &call, size_t index)> answer = [](const PendingCall &, size_t) {
        return 0;
    };

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const PendingCall &call : calls)
            out.push_back(call.name);
        return out;
    }
    bool called(const std::string &name) const
    {
        for (const PendingCall &call : calls)
            if (call.name == name)
                return true;
        return false;
    }

  private:
    static PendingRecorder *&current()
    {
        static PendingRecorder *recorder = nullptr;
        return recorder;
    }
    static void trace_hook(const char *name, int32_t arg)
    {
        current()->calls.push_back(PendingCall{name, arg, 0, 0});
    }
    static int32_t answer_hook(const char *name, int32_t a, int32_t b, int32_t c)
    {
        PendingRecorder *self = current();
        self->calls.push_back(PendingCall{name, a, b, c});
        return self->answer(self->calls.back(), self->calls.size() - 1);
    }
};
