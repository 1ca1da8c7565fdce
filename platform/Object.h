#pragma once

namespace platform {

// The root of objects that can be attached to the lines of a string list; deleting through it
// runs the derived destructor.
class TObject {
  public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    TObject(TObject&&) = default;
    TObject& operator=(TObject&&) = default;
};

}  // namespace platform
