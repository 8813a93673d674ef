#pragma once

// While the application object is made: where Qt finds no display at all, it
// would abort with a message about reinstalling. Dravik says in one plain
// sentence that it needs a graphical desktop, and ends with status 1. What
// Qt reports meanwhile is held back, and passed on once a display is found.
class NoDisplayGuard
{
public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard &) = delete;
    NoDisplayGuard &operator=(const NoDisplayGuard &) = delete;
};
