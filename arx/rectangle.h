#ifndef ARX_rectangleH
#define ARX_rectangleH

#include <ostream>

namespace ARX {

/// An axis-aligned rectangle given by its four coordinates, e.g. a grid
/// range of a selection. No order between the coordinates is imposed.
template <typename T>
class rectangle {
public:
	rectangle() : left(0), top(0), right(0), bottom(0) {}
	rectangle(T l, T t, T r, T b) : left(l), top(t), right(r), bottom(b) {}
	virtual ~rectangle() {}

	/// Stores the four coordinates.
	virtual void set(T l, T t, T r, T b) {
		left = l;
		top = t;
		right = r;
		bottom = b;
	}

	/// Writes "left top right bottom" with the stream's current settings.
	virtual std::ostream& output(std::ostream& out) const {
		out << left << ' ' << top << ' ' << right << ' ' << bottom;
		return out;
	}

	T left;
	T top;
	T right;
	T bottom;
};

} // namespace ARX

#endif // ARX_rectangleH
