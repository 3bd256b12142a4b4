#pragma once

#include <QString>

namespace stayvex {

// What the transport does with a request's answer besides returning it.
enum class PostMode
{
    None = 0,     // nothing further
    CheckIn = 3,  // the check-in answer goes to the guest register's answer box
    CheckOut = 5, // the check-out answer is judged by its length
};

// The state every form of the program shares for one run: the chosen hotel,
// the portal hosts, the operator and the request transport's fields. Nothing
// here is saved; every run starts empty.
struct SessionState
{
    QString SelectedHotelCode;
    QString SelectedHotelName;
    QString SelectedHotelAddress;
    QString SelectedHotelPS;

    QString MenuServerHost;
    QString ServerHost;
    QString SearchServerHost;

    QString OperatorName;

    // Request transport.
    QString RequestUrl;
    QString ReplyText;
    stayvex::PostMode PostMode = stayvex::PostMode::None;
    QString PostTarget;
    QString PostBody;
    bool PostBusy = false;
    QString PostReply;

    void reset() { *this = SessionState{}; }
};

// The one session of this run.
SessionState& session();

} // namespace stayvex
