// The GUI library starts empty; the windows land here.
namespace morvane {}
