// The view of a designed report: its primary file's walk with the joined files read for each row.
#include "core/designer/DesignedReport.h"

#include "platform/session/Session.h"

namespace tespr {

DesignedView::DesignedView(Session& s) : s_(&s) {}

void DesignedView::readJoins(std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to && i < files_.size(); ++i)
        files_[i]->readOne(*s_);
}

void DesignedView::open()
{
    inMany_ = false;
    walk_->start(*s_);
}

void DesignedView::readRow(const std::function<void(File&)>& readMany)
{
    if (!many_) {
        readJoins(1, files_.size());
        return;
    }
    readJoins(1, *many_);
    readMany(*files_[*many_]);
    readJoins(*many_ + 1, files_.size());
}

bool DesignedView::next()
{
    Session& s = *s_;
    if (inMany_) {
        File& many = *files_[*many_];
        if (many.nextMany(s)) {
            readJoins(*many_ + 1, files_.size());
            return true;
        }
        many.endMany(s);
        inMany_ = false;
    }
    if (!walk_->next())
        return false;
    readRow([&](File& many) {
        many.startMany(s);
        if (many.nextMany(s)) {
            inMany_ = true;
            return;
        }
        // A row above without any comes once, with the many-rows file blank.
        many.endMany(s);
        many.clear(s);
    });
    return true;
}

void DesignedView::close()
{
    if (inMany_)
        files_[*many_]->endMany(*s_);
    inMany_ = false;
    walk_->stop();
}

DesignedView::Place DesignedView::place() const
{
    Place at{.primary = files_[0]->position(*s_)};
    // A blank row of the many-rows file has no place: it was not read.
    if (many_ && inMany_)
        at.many = files_[*many_]->position(*s_);
    return at;
}

bool DesignedView::reread(const Place& at)
{
    Session& s = *s_;
    if (!files_[0]->reget(s, at.primary))
        return false;
    readRow([&](File& many) {
        if (at.many == 0 || !many.reget(s, at.many))
            many.clear(s);
    });
    return true;
}

std::vector<std::string> DesignedView::images() const
{
    std::vector<std::string> out;
    out.reserve(files_.size());
    for (const auto& f : files_)
        out.push_back(f->image(*s_));
    return out;
}

void DesignedView::restore(const std::vector<std::string>& images) const
{
    for (std::size_t i = 0; i < images.size() && i < files_.size(); ++i)
        files_[i]->restore(*s_, images[i]);
}

} // namespace tespr
