/*
 * Holds the shared session, built on the first call.
 */
#include "core/SessionState.h"

namespace stayvex {

SessionState& session()
{
    static SessionState state;
    return state;
}

} // namespace stayvex
