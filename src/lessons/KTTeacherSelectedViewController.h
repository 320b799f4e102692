#pragma once
#include "app/KTSuperViewController.h"

// The coach filter: three groups of choice buttons (sex, teaching years, stars) whose chosen
// button's title is orange. "保存" writes the choices into the session and goes back; the
// back button goes back and leaves the session as it was.
class KTTeacherSelectedViewController : public KTSuperViewController {
    Q_OBJECT
public:
    static constexpr int kSaveTag = 19911023;

    explicit KTTeacherSelectedViewController(QObject* parent = nullptr);

    qint64 index_Sex() const { return index_Sex_; }
    qint64 index_Age() const { return index_Age_; }
    qint64 index_Star() const { return index_Star_; }
    ui::View* view_Back() const;

    void viewDidLoad() override;
    void buttonClicked(ui::View* sender);

private:
    // Colours the group whose first tag is `first`, of `count` buttons, for its chosen tag.
    void colourGroup(int first, int count, qint64 chosen);

    qint64 index_Sex_ = 0;
    qint64 index_Age_ = 0;
    qint64 index_Star_ = 0;
};
