// Record selections on arbitrary typed text and stored elements: no crash, no hang; a typed
// selection keeps its ranges sorted, apart and within the limits, counts what getItem walks,
// and reads back the same from the text it writes; edits on a stored selection (taken as it
// stands) never fail.
#include "database/clsSelectionList.h"
#include "database/modDatabaseClasses.h"
#include "platform/ui/MessageService.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Stored elements naming unknown classes make the class factory complain; nobody reads it here.
class SilentMessages : public ui::IMessageService {
public:
    int messageBox(const QString &, int style, const QString &) override {
        return ui::unattendedAnswer(style);
    }
    bool inputBox(const QString &, const QString &, const QString &, QString &text) override {
        text.clear();
        return false;
    }
};

void checkTyped(const clsSelectionList &list) {
    int64_t count = 0;
    for (int32_t i = 1; i <= list.getNumberOfRanges(); ++i) {
        const clsSelectionRange *range = list.getRange(i);
        if (range->getStart() > range->getEnd() || range->getStart() < list.getListMin() ||
            range->getEnd() > list.getListMax())
            abort();
        if (i > 1 && int64_t(list.getRange(i - 1)->getEnd()) + 1 >= range->getStart()) abort();
        count += range->getLength();
    }
    if (count != list.getNumberOfItems()) abort();
    if (count > 0 &&
        (list.getFirstSelectedItem() != list.getRange(1)->getStart() ||
         list.getLastSelectedItem() != list.getRange(list.getNumberOfRanges())->getEnd()))
        abort();
    if (list.getItem(count + 1) != 0 || list.getItem(0) != 0) abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = [] {
        modDatabaseClasses::registerDatabaseClasses();
        ui::setMessageService(std::make_shared<SilentMessages>());
        return true;
    }();
    (void)ready;
    if (size < 2) return 0;
    // The first two bytes choose the limits; the rest is the typed text.
    const int32_t maximum = 1 + data[0] * 97 + data[1];
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    clsSelectionList typed;
    typed.setLimits(1, maximum);
    typed.selectRangeList(text);
    checkTyped(typed);
    clsSelectionList again;
    again.setLimits(1, maximum);
    again.selectRangeList(typed.getRangeList());
    if (again.getRangeList() != typed.getRangeList()) abort();
    // The search of isSelected agrees with a walk of the ranges.
    for (int32_t n = 0; n <= maximum + 1; n += 1 + maximum / 64) {
        bool inRange = false;
        for (int32_t i = 1; i <= typed.getNumberOfRanges(); ++i)
            inRange =
                inRange || (typed.getRange(i)->getStart() <= n && typed.getRange(i)->getEnd() >= n);
        if (typed.isSelected(n) != inRange) abort();
    }
    typed.synchronize(1, maximum / 2);
    checkTyped(typed);
    typed.toggleRange(maximum / 3, maximum / 3 + 20);
    checkTyped(typed);

    // The same text as a stored element: taken as it stands, then edited.
    clsSelectionList stored;
    stored.readObject(text);
    stored.getNumberOfItems();
    stored.getItem(stored.getNumberOfItems() / 2 + 1);
    stored.addRange(3, 9);
    stored.deleteRange(5, 40);
    stored.readObjectVerR5(text);
    stored.getRangeList();
    return 0;
}
