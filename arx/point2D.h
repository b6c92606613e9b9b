#ifndef ARX_point2DH
#define ARX_point2DH

namespace ARX {

/// A point of two coordinates, e.g. the grid position of an element.
template <typename T>
class point2D {
public:
	point2D() : x(0), y(0) {}
	point2D(T x_, T y_) : x(x_), y(y_) {}
	virtual ~point2D() {}

	T x;
	T y;
};

} // namespace ARX

#endif // ARX_point2DH
