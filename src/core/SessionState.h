#pragma once

#include <QString>

namespace stayvex {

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
    int PostMode = 0; // 0 nothing further, 3 check-in answer, 5 check-out answer
    QString PostTarget;
    QString PostBody;
    bool PostBusy = false;
    QString PostReply;

    void reset() { *this = SessionState{}; }
};

// The one session of this run.
SessionState& session();

} // namespace stayvex
