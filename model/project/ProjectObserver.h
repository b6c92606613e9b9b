#ifndef ZORIVAN_ProjectObserverH
#define ZORIVAN_ProjectObserverH

namespace ZORIVAN {

/// Told by the project whenever its modified flag is set, so that a front end
/// can show unsaved changes. The solver installs none.
class ProjectObserver {
public:
	virtual ~ProjectObserver() = default;
	/// The project's modified flag was set to `modified`.
	virtual void projectModified(bool modified) = 0;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ProjectObserverH
