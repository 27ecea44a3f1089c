// document/modReadingPlace.h: which object a document reader is at. An error reported while an
// object is read can then be told with the object it belongs to: the object of its layer (the
// outermost one, as the layer lists it, when it is read inside a group).
#pragma once

class clsObject;

namespace modReadingPlace {
// The object is being read while this lives; objects read inside it (a group's members) are
// read within it.
class Reading {
public:
    explicit Reading(const clsObject *object);
    ~Reading();
    Reading(const Reading &) = delete;
    Reading &operator=(const Reading &) = delete;
};

// Notes the outermost object being read now as the one that failed, unless one is noted
// already. Nothing is noted outside a read.
void noteFailure();
// The object noted since the last clear(); none when nothing failed while an object was read.
// Only to be compared with the objects of the document being read: it may be gone since.
const clsObject *failedObject();
void clear();
} // namespace modReadingPlace
