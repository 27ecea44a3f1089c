/*
 * Lists scanners, reads a device's options and scans a picture through SANE. Each of the three
 * public calls opens its own session, and the latter two then open the device, apply the caller's
 * settings in order and do their work; everything is closed again on return. A scan collects the
 * raw frames first and converts them to an image afterwards. Results travel as one int that holds
 * either a SANE status or one of this module's own codes, and statusText puts both kinds into
 * words.
 */
#include "Sane.h"

#include "platform/dynload/LazyLibrary.h"

#include <sane/sane.h>

#include <QByteArray>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <pthread.h>

// libsane is opened on the first scanner question (platform/dynload).
namespace {
// A local static is built at the first call, so the library object does not depend on the order in
// which static objects are initialised.
lazylib::Library &saneLibrary() {
    static lazylib::Library library(LW_SANE_SONAME);
    return library;
}
const lazylib::Declaration saneDeclared(&saneLibrary);
} // namespace
// From here on the plain sane_ names stand for symbols looked up in the library. The defines must
// follow the include of sane.h, whose declarations they would otherwise rewrite.
#define sane_cancel LW_LAZY_SYMBOL(saneLibrary(), sane_cancel)
#define sane_close LW_LAZY_SYMBOL(saneLibrary(), sane_close)
#define sane_control_option LW_LAZY_SYMBOL(saneLibrary(), sane_control_option)
#define sane_exit LW_LAZY_SYMBOL(saneLibrary(), sane_exit)
#define sane_get_devices LW_LAZY_SYMBOL(saneLibrary(), sane_get_devices)
#define sane_get_option_descriptor LW_LAZY_SYMBOL(saneLibrary(), sane_get_option_descriptor)
#define sane_get_parameters LW_LAZY_SYMBOL(saneLibrary(), sane_get_parameters)
#define sane_init LW_LAZY_SYMBOL(saneLibrary(), sane_init)
#define sane_open LW_LAZY_SYMBOL(saneLibrary(), sane_open)
#define sane_read LW_LAZY_SYMBOL(saneLibrary(), sane_read)
#define sane_start LW_LAZY_SYMBOL(saneLibrary(), sane_start)
#define sane_strstatus LW_LAZY_SYMBOL(saneLibrary(), sane_strstatus)

// SANE's backends start the thread that reads from the device with asynchronous cancellation and
// cancel it when a pass ends, often while it frees its buffer: a thread cancelled inside the
// allocator leaves it locked for good, and the program hangs at the end of a scan or at its exit.
// The programs that scan take the backends' request for this call (their link exports it, see
// CMakeLists.txt) and give such threads deferred cancellation: they end at their next read, write
// or wait, which every reading loop reaches at once.
extern "C" int pthread_setcanceltype(int type, int *oldtype) {
    using SetType = int (*)(int, int *);
    // RTLD_NEXT finds the next definition after this one in the search order; an ordinary lookup
    // could find this function again and recurse.
    static const auto next = reinterpret_cast<SetType>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    if (!next) return ENOSYS;
    // Requests other than the asynchronous one pass through unchanged.
    return next(type == PTHREAD_CANCEL_ASYNCHRONOUS ? PTHREAD_CANCEL_DEFERRED : type, oldtype);
}

namespace sane {
namespace {
// One SANE session: initialised on creation, ended on destruction.
class Session {
public:
    Session() {
        SANE_Int version = 0;
        m_status = sane_init(&version, nullptr);
    }
    ~Session() {
        // SANE is ended only if it was started.
        if (m_status == SANE_STATUS_GOOD) sane_exit();
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    int status() const { return m_status; }

private:
    SANE_Status m_status;
};

// An open device, closed on destruction.
class Handle {
public:
    // A device that fails to open leaves a null handle, which the destructor skips; callers must
    // look at status() before using get().
    explicit Handle(const QString &name) {
        const QByteArray bytes = name.toLocal8Bit();
        m_status = sane_open(bytes.constData(), &m_handle);
        if (m_status != SANE_STATUS_GOOD) m_handle = nullptr;
    }
    ~Handle() {
        if (m_handle) {
            // Ends a scan that is still running, for instance after readFrames returned early with
            // an error. It has to come before the close, after which the handle is no longer
            // valid.
            sane_cancel(m_handle);
            sane_close(m_handle);
        }
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    SANE_Handle get() const { return m_handle; }
    int status() const { return m_status; }

private:
    SANE_Handle m_handle = nullptr;
    SANE_Status m_status;
};

// SANE keeps the number of options in option 0, and that number includes option 0 itself. On
// failure the answer 0 makes the callers' loops, which start at 1, do nothing.
int optionCount(SANE_Handle h) {
    SANE_Int count = 0;
    if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return count;
}

int findOption(SANE_Handle h, const QString &name) {
    const QByteArray wanted = name.toLatin1();
    const int count = optionCount(h);
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *d = sane_get_option_descriptor(h, i);
        // Options can lack a name, as group headings do, so both pointers are tested.
        if (d && d->name && wanted == d->name) return i;
    }
    return -1;
}

QString wordText(const SANE_Option_Descriptor *d, SANE_Word w) {
    switch (d->type) {
    case SANE_TYPE_BOOL:
        return w ? QStringLiteral("yes") : QStringLiteral("no");
    case SANE_TYPE_FIXED:
        // Four decimals are written and then trailing zeros cut: 215.9000 becomes "215.9" and
        // 300.0000 becomes "300", the point going with them.
        return QString::number(SANE_UNFIX(w), 'f', 4).remove(QRegularExpression("\\.?0+$"));
    default:
        return QString::number(w);
    }
}

// The counterpart of wordText: reads a setting's text by the option's type. It returns false for
// text that does not fit the type, and the caller then sends nothing to the device.
bool parseWord(const SANE_Option_Descriptor *d, const QString &text, SANE_Word &w) {
    const QString t = text.trimmed().toLower();
    bool ok = false;
    switch (d->type) {
    case SANE_TYPE_BOOL:
        if (t == "yes" || t == "true" || t == "1") w = SANE_TRUE, ok = true;
        if (t == "no" || t == "false" || t == "0") w = SANE_FALSE, ok = true;
        return ok;
    case SANE_TYPE_INT:
        w = t.toInt(&ok);
        return ok;
    case SANE_TYPE_FIXED: {
        const double v = t.toDouble(&ok);
        // SANE's fixed-point word has 16 bits for the fraction, which leaves whole parts below
        // 32768. 1.5 is stored as 98304.
        if (!ok || std::fabs(v) >= 32768.0) return false;
        w = SANE_FIX(v);
        return true;
    }
    default:
        return false;
    }
}

// Sends one setting to the device. The option is looked up by name each time and its index not
// kept, because in SANE setting one option may change the others.
int applySetting(SANE_Handle h, const Setting &s) {
    const int index = findOption(h, s.name);
    if (index < 0) return kUnknownOption;
    const SANE_Option_Descriptor *d = sane_get_option_descriptor(h, index);
    if (!d) return kUnknownOption;
    SANE_Int info = 0;
    SANE_Status st = SANE_STATUS_GOOD;
    switch (d->type) {
    case SANE_TYPE_BUTTON:
        // A button is pressed without a value, so the setting's text is ignored.
        st = sane_control_option(h, index, SANE_ACTION_SET_VALUE, nullptr, &info);
        break;
    case SANE_TYPE_STRING: {
        const QByteArray bytes = s.value.toLocal8Bit();
        // The option's size counts the terminating NUL: a text of 9 bytes needs a size of at least
        // 10.
        if (bytes.size() + 1 > d->size) return kBadOptionValue;
        // The buffer has the option's full size, not the text's, because a backend may write the
        // value it really chose back into it. The zeros supply the terminating NUL.
        QByteArray buffer(d->size, '\0');
        std::memcpy(buffer.data(), bytes.constData(), size_t(bytes.size()));
        st = sane_control_option(h, index, SANE_ACTION_SET_VALUE, buffer.data(), &info);
        break;
    }
    case SANE_TYPE_BOOL:
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        SANE_Word w = 0;
        if (!parseWord(d, s.value, w)) return kBadOptionValue;
        // An array option gets the value in every element.
        std::vector<SANE_Word> words(std::max<size_t>(1, size_t(d->size) / sizeof(SANE_Word)), w);
        st = sane_control_option(h, index, SANE_ACTION_SET_VALUE, words.data(), &info);
        break;
    }
    default:
        return kUnknownOption;
    }
    return st;
}

// Applies the settings in the caller's order, which matters when one option makes another
// available. Stops at the first failure; the settings before it stay in force on the open device.
int applySettings(SANE_Handle h, const std::vector<Setting> &settings) {
    for (const Setting &s : settings) {
        const int st = applySetting(h, s);
        if (st != SANE_STATUS_GOOD) return st;
    }
    return SANE_STATUS_GOOD;
}

// Copies what the descriptor tells into an Option and then asks the device for the current value.
// The value stays unset where there is none to read or the device refuses. Choices are filled from
// string and word lists; an option limited by a range gets none.
Option describe(SANE_Handle h, int index, const SANE_Option_Descriptor *d) {
    Option o;
    o.name = QString::fromLatin1(d->name ? d->name : "");
    o.title = QString::fromLocal8Bit(d->title ? d->title : "");
    o.type = d->type;
    o.active = SANE_OPTION_IS_ACTIVE(d->cap);
    o.settable = SANE_OPTION_IS_SETTABLE(d->cap);
    if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
        for (const SANE_String_Const *p = d->constraint.string_list; p && *p; ++p)
            o.choices << QString::fromLocal8Bit(*p);
    } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word *list = d->constraint.word_list;
        // Element 0 is the count of the values after it: {3, 75, 150, 300} gives "75", "150" and
        // "300".
        for (SANE_Word i = 1; list && i <= list[0]; ++i) o.choices << wordText(d, list[i]);
    }
    // An inactive option has no value to ask for, and neither has a button or a group heading.
    if (!o.active || d->size <= 0 || d->type == SANE_TYPE_BUTTON || d->type == SANE_TYPE_GROUP)
        return o;
    QByteArray buffer(d->size, '\0');
    if (sane_control_option(h, index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return o;
    if (d->type == SANE_TYPE_STRING) {
        o.value = QString::fromLocal8Bit(buffer.constData()); // ends at the first NUL
    } else {
        SANE_Word w = 0;
        // Of an array option just the first element is shown.
        std::memcpy(&w, buffer.constData(), sizeof w);
        o.value = wordText(d, w);
    }
    return o;
}

// One pass of the device: its geometry and the raw rows, each bytes_per_line long.
struct Frame {
    SANE_Parameters p{};
    QByteArray data;
};

// Reads frames until the last one; a status other than success on failure.
int readFrames(SANE_Handle h, std::vector<Frame> &frames) {
    for (;;) {
        // SANE wants a new start for every frame, so a device that sends red, green and blue
        // separately goes round this loop three times.
        SANE_Status st = sane_start(h);
        if (st != SANE_STATUS_GOOD) return st;
        Frame f;
        // Asked after the start, since SANE promises exact values only then.
        st = sane_get_parameters(h, &f.p);
        if (st != SANE_STATUS_GOOD) return st;
        std::vector<SANE_Byte> chunk(65536);
        for (;;) {
            SANE_Int len = 0;
            st = sane_read(h, chunk.data(), SANE_Int(chunk.size()), &len);
            // The bytes are kept before the status is judged, so data that comes together with an
            // end or an error is not dropped here.
            if (len > 0) f.data.append(reinterpret_cast<const char *>(chunk.data()), len);
            if (st == SANE_STATUS_EOF) break;
            if (st != SANE_STATUS_GOOD) return st;
        }
        const bool last = f.p.last_frame;
        frames.push_back(std::move(f));
        if (last) return SANE_STATUS_GOOD;
        // toImage takes one frame or three, so a fourth that is still not the last ends the
        // reading.
        if (frames.size() > 3) return kBadImageData;
    }
}

// Builds the picture from one grey or RGB frame, or from three frames of one colour each.
QImage toImage(const std::vector<Frame> &frames, int &status) {
    // Stands until the very end, so every early return reports bad image data.
    status = kBadImageData;
    if (frames.empty()) return {};
    const SANE_Parameters &p = frames[0].p;
    const int bpl = p.bytes_per_line, width = p.pixels_per_line, depth = p.depth;
    if (bpl <= 0 || width <= 0) return {};
    // A negative line count means that the device does not know the length beforehand; the rows
    // received then decide it.
    int height = p.lines >= 0 ? p.lines : int(frames[0].data.size() / bpl);
    for (const Frame &f : frames) {
        if (f.p.bytes_per_line != bpl || f.p.pixels_per_line != width || f.p.depth != depth)
            return {};
        // The shortest frame sets the height: with 300 lines announced and 250 complete rows
        // received, the picture has 250.
        height = std::min<int>(height, int(f.data.size() / bpl));
    }
    if (height <= 0) return {};
    const bool gray = p.format == SANE_FRAME_GRAY && frames.size() == 1;
    const bool rgb = p.format == SANE_FRAME_RGB && frames.size() == 1;
    const bool separate = frames.size() == 3;
    QImage image;
    if (gray && depth == 1) {
        image = QImage(width, height, QImage::Format_Mono);
        // In SANE's one-bit grey a set bit is black, so index 0 is white and index 1 black.
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // Eight pixels to a byte, rounded up: 10 pixels take 2 bytes. Rows are copied singly
        // because QImage pads its lines by its own rule, not by bytes_per_line.
        const int rowBytes = (width + 7) / 8;
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), frames[0].data.constData() + qsizetype(y) * bpl,
                        size_t(rowBytes));
    } else if (gray && (depth == 8 || depth == 16)) {
        image = QImage(width, height,
                       depth == 8 ? QImage::Format_Grayscale8 : QImage::Format_Grayscale16);
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), frames[0].data.constData() + qsizetype(y) * bpl,
                        size_t(width) * size_t(depth / 8));
    } else if ((rgb || separate) && (depth == 8 || depth == 16)) {
        // The channel of each frame: its own for three frames, R, G, B in turn for one.
        int channelOf[3] = {0, 1, 2};
        if (separate) {
            for (int i = 0; i < 3; ++i) {
                const int fmt = frames[size_t(i)].p.format;
                if (fmt < SANE_FRAME_RED || fmt > SANE_FRAME_BLUE) return {};
                // The frame's own format decides the channel, so the three may come in any order;
                // a green frame that arrives first still lands in channel 1.
                channelOf[i] = fmt - SANE_FRAME_RED;
            }
        }
        image = QImage(width, height, depth == 8 ? QImage::Format_RGB888 : QImage::Format_RGBX64);
        // The 16-bit image format has a fourth channel, which SANE does not send; it is filled
        // with 0xFFFF after the three colours of a pixel.
        const int outChannels = depth == 8 ? 3 : 4;
        for (int y = 0; y < height; ++y) {
            uchar *line = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    const Frame &f = separate ? frames[size_t(c)] : frames[0];
                    const int channel = separate ? channelOf[c] : c;
                    // A colour frame holds one sample per pixel, an RGB frame three: green of
                    // pixel 5 is sample 5 * 3 + 1 = 16.
                    const int sample = separate ? x : x * 3 + c;
                    const char *src = f.data.constData() + qsizetype(y) * bpl;
                    if (depth == 8) {
                        line[x * 3 + channel] = uchar(src[sample]);
                    } else {
                        // Copied as two bytes, which keeps the byte order and needs no alignment
                        // of the source.
                        std::memcpy(line + (x * outChannels + channel) * 2, src + sample * 2, 2);
                    }
                }
                if (depth == 16) {
                    const quint16 opaque = 0xFFFF;
                    std::memcpy(line + (x * outChannels + 3) * 2, &opaque, 2);
                }
            }
        }
    } else {
        return {};
    }
    status = SANE_STATUS_GOOD;
    return image;
}
} // namespace

// The module's own codes are answered without touching the SANE library. Success and unknown codes
// give false and an empty text.
bool statusText(int code, QString &text) {
    text.clear();
    switch (code) {
    case kNoDevices:
        text = QStringLiteral("No scanner or camera was found.");
        return true;
    case kUnknownOption:
        text = QStringLiteral("The device has no such option.");
        return true;
    case kBadOptionValue:
        text = QStringLiteral("The value does not suit the device's option.");
        return true;
    case kBadImageData:
        text = QStringLiteral("The device sent a picture that cannot be read.");
        return true;
    default:
        break;
    }
    if (code <= SANE_STATUS_GOOD || code > SANE_STATUS_ACCESS_DENIED) return false;
    text = QString::fromLocal8Bit(sane_strstatus(SANE_Status(code)));
    return true;
}

// Returns true with an empty list when SANE works but finds no device.
bool listDevices(std::vector<Device> &devices, int &status) {
    devices.clear();
    Session session;
    status = session.status();
    if (status != SANE_STATUS_GOOD) return false;
    const SANE_Device **list = nullptr;
    // SANE_FALSE asks for devices reached over the network as well as local ones.
    status = sane_get_devices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) return false;
    for (const SANE_Device **d = list; d && *d; ++d) {
        // The list belongs to SANE and ends with the session, so its texts are copied into
        // QStrings here.
        devices.push_back({QString::fromLocal8Bit((*d)->name), QString::fromLocal8Bit((*d)->vendor),
                           QString::fromLocal8Bit((*d)->model),
                           QString::fromLocal8Bit((*d)->type)});
    }
    return true;
}

bool readOptions(const QString &deviceName, const std::vector<Setting> &settings,
                 std::vector<Option> &options, int &status) {
    options.clear();
    Session session;
    status = session.status();
    if (status != SANE_STATUS_GOOD) return false;
    // Declared after the session and so destroyed before it: the device is closed before SANE is
    // ended.
    Handle handle(deviceName);
    status = handle.status();
    if (status != SANE_STATUS_GOOD) return false;
    // Applied before the options are read, so the list shows the values and choices that result
    // from the settings.
    status = applySettings(handle.get(), settings);
    if (status != SANE_STATUS_GOOD) return false;
    const int count = optionCount(handle.get());
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *d = sane_get_option_descriptor(handle.get(), i);
        if (d) options.push_back(describe(handle.get(), i, d));
    }
    return true;
}

// Returns a null image on failure, with the reason in status. Rows received before an error are
// discarded with the frames.
QImage scan(const QString &deviceName, const std::vector<Setting> &settings, int &status) {
    Session session;
    status = session.status();
    if (status != SANE_STATUS_GOOD) return {};
    Handle handle(deviceName);
    status = handle.status();
    if (status != SANE_STATUS_GOOD) return {};
    status = applySettings(handle.get(), settings);
    if (status != SANE_STATUS_GOOD) return {};
    std::vector<Frame> frames;
    status = readFrames(handle.get(), frames);
    if (status != SANE_STATUS_GOOD) return {};
    // Works on the copied frames alone; status is set anew to success or bad image data.
    return toImage(frames, status);
}
} // namespace sane
