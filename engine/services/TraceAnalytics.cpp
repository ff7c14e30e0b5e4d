/*
 * Passes the event name to the trace as it stands, and writes no file.
 */
#include "engine/services/TraceAnalytics.h"

#include "engine/core/Trace.h"

namespace engine {

void TraceAnalytics::LogEvent(const std::string& name) { trace_.Emit("analytics", {{"name", name}}); }

}  // namespace engine
