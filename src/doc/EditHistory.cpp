#include "EditHistory.h"

void CEditHistory::Record(EditStep step)
{
    // A new edit forgets what was undone; a saved point among it is gone.
    if (savedAt > static_cast<long>(position))
        savedAt = -1;
    steps.resize(position);
    steps.push_back(std::move(step));
    if (steps.size() > kMaxSteps) {
        steps.erase(steps.begin());
        savedAt = savedAt > 0 ? savedAt - 1 : -1;
    }
    position = steps.size();
}

void CEditHistory::Clear(bool savedNow)
{
    steps.clear();
    position = 0;
    savedAt = savedNow ? 0 : -1;
}
