#pragma once

namespace rezori {

class CallingSystemLink;
class RoomScreenLink;

// The two links a call goes out on; the main window owns them for the run.
struct CallingLinks {
    CallingSystemLink& callingSystem;
    RoomScreenLink& roomScreen;
};

}  // namespace rezori
