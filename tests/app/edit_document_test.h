/*
 * Qt Test runs each private slot as one test of editing and filing documents.
 */
#pragma once

#include <QObject>

class EditDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void editFromTheBrowseWindowRewritesTheDocument();
    void editFromTheSearchResultsShowsThemAgain();
    void aFilingIntoTheBrowsedFolderShowsThere();
};
