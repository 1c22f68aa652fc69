;;; pendrel.el --- passages of the Ada reference manual through pendrel  -*- lexical-binding: t -*-

;;; Commentary:

;; Reads passages of the Ada language reference manual with the pendrel
;; program.
;;
;;   M-x pendrel-show    the passage of a reference (3.5.4(9), 3.5, C3S5) in
;;                       a buffer of its own; the default is the reference at
;;                       point, its surrounding punctuation taken away
;;   M-x pendrel-search  the passages that hold all the words, in a
;;                       compilation-mode buffer: RET on a line, or
;;                       next-error, opens its passage ("two words" is a phrase)
;;   M-x pendrel-term    the references of the index of terms' entries whose
;;                       term holds the words, in a compilation-mode buffer:
;;                       RET on a line, or next-error, opens its passage
;;
;; `pendrel-program' names the program, `pendrel-manual-directory' the manual
;; folder (nil: `default-directory').  Install: (load "/usr/share/pendrel/editors/pendrel.el").

;;; Code:

(require 'compile)

(defgroup pendrel nil
  "The Ada language reference manual through pendrel."
  :group 'tools)

(defcustom pendrel-program "pendrel"
  "The pendrel program."
  :type 'string)

(defcustom pendrel-manual-directory nil
  "The manual folder that pendrel reads, or nil for `default-directory'."
  :type '(choice (const :tag "The current folder" nil) directory))

(defconst pendrel--reference-regexp
  (concat "\\("
          ;; 3.5.4(9), 13.11.4(22/3), 3.1(7.1), A.18.2
          "\\(?:[A-Z]\\|[0-9]+\\)\\(?:\\.[0-9]+\\)+\\(?:([0-9]+\\(?:\\.[0-9]+\\)?\\(?:/[0-9]+\\)?)\\)?"
          ;; 3(2), N(2)
          "\\|\\(?:[A-Z]\\|[0-9]+\\)([0-9]+\\(?:\\.[0-9]+\\)?\\(?:/[0-9]+\\)?)"
          ;; C3S5V4P9
          "\\|[Cc][0-9]+\\(?:[Ss][0-9]+\\(?:[Vv][0-9]+\\)?\\)?\\(?:[Pp][0-9]+\\)?"
          ;; 3
          "\\|[0-9]+\\)")
  "A reference as the manual or its keys write it (matched with case counting).")

(defun pendrel--folder ()
  "The manual folder in use, as an absolute name."
  (expand-file-name (or pendrel-manual-directory default-directory)))

(defun pendrel--arguments (&rest arguments)
  "The program's ARGUMENTS after the manual folder."
  (append (list "-C" (pendrel--folder)) arguments))

(defun pendrel-reference-at-point ()
  "The reference in the blank-delimited word at point, or nil."
  (save-excursion
    (skip-chars-backward "^ \t\n")
    (let ((start (point)))
      (skip-chars-forward "^ \t\n")
      (let ((word (buffer-substring-no-properties start (point))))
        (let ((case-fold-search nil))
          (when (string-match pendrel--reference-regexp word)
            (match-string 1 word)))))))

(defvar pendrel-passage-mode-map
  (let ((map (make-sparse-keymap)))
    (define-key map (kbd "RET") #'pendrel-show-at-point)
    map)
  "Keys of a passage buffer: RET shows the reference at point.")

(define-derived-mode pendrel-passage-mode special-mode "Pendrel"
  "A passage of the manual, as pendrel --show prints it.")

(defun pendrel-show (reference)
  "Show the passage of REFERENCE in a buffer of its own and return that buffer."
  (interactive
   (let ((default (pendrel-reference-at-point)))
     (list (read-string (if default (format "Reference (%s): " default) "Reference: ")
                        nil nil default))))
  (let ((buffer (get-buffer-create (format "*pendrel %s*" reference)))
        (errors (make-temp-file "pendrel"))
        (folder (pendrel--folder)))
    (unwind-protect
        (with-current-buffer buffer
          (let ((inhibit-read-only t))
            (erase-buffer)
            (let ((status (apply #'call-process pendrel-program nil (list t errors) nil
                                 (pendrel--arguments "--show" reference))))
              (pendrel-passage-mode)
              (setq default-directory (file-name-as-directory folder))
              (setq-local pendrel-manual-directory folder)
              (goto-char (point-min))
              (unless (eql status 0)
                (message "%s" (with-temp-buffer
                                (insert-file-contents errors)
                                (string-trim (buffer-string))))))))
      (delete-file errors))
    (pop-to-buffer buffer)
    buffer))

(defun pendrel-show-at-point ()
  "Show the passage of the reference at point."
  (interactive)
  (let ((reference (pendrel-reference-at-point)))
    (if reference
        (pendrel-show reference)
      (user-error "No reference at point"))))

(defun pendrel--document-file (where)
  "The document file and line of a hit WHERE such as \"Annex B line 3\", or nil."
  (when (string-match "\\`\\(?:Annex \\([A-Za-z]\\)\\|Chapter \\([0-9]+\\)\\) line \\([0-9]+\\)\\'" where)
    (let* ((annex (match-string 1 where))
           (chapter (match-string 2 where))
           (line (string-to-number (match-string 3 where)))
           (settings (expand-file-name "REVuruv" (pendrel--folder)))
           (documents (with-temp-buffer
                        (when (file-readable-p settings) (insert-file-contents settings))
                        (goto-char (point-min))
                        (forward-line 3)
                        (string-trim-right (buffer-substring (point) (line-end-position)) "\r"))))
      (cons (expand-file-name (if annex
                                  (format "chap%s.doc" (downcase annex))
                                (format "chap%02d.doc" (string-to-number chapter)))
                              (expand-file-name documents (pendrel--folder)))
            line))))

(defun pendrel-search-goto ()
  "Open the passage of the hit on this line, at the hit; return its buffer."
  (interactive)
  (let ((line (buffer-substring-no-properties (line-beginning-position) (line-end-position))))
    (unless (string-match "\\`\\([^\t]+\\)\t\\([^\t]*\\)" line)
      (user-error "No hit on this line"))
    (let* ((where (match-string 1 line))
           (text (match-string 2 line))
           (document (pendrel--document-file where)))
      (if document
          (progn
            (find-file-other-window (car document))
            (goto-char (point-min))
            (forward-line (1- (cdr document)))
            (current-buffer))
        (let ((buffer (pendrel-show where)))
          (with-current-buffer buffer
            (goto-char (point-min))
            (when (search-forward text nil t)
              (goto-char (match-beginning 0))))
          buffer)))))

(defun pendrel--next-line (count reset goto)
  "Call GOTO on the COUNTth hit from here, or from the top when RESET."
  (let ((hit "^[^\t\n]+\t"))
    (cond (reset
           (goto-char (point-min))
           (unless (re-search-forward hit nil t (max 1 count)) (user-error "No hits")))
          ((>= count 0)
           (end-of-line)
           (unless (re-search-forward hit nil t (max 1 count)) (user-error "No more hits")))
          (t
           (beginning-of-line)
           (unless (re-search-backward hit nil t (- count)) (user-error "No earlier hits"))))
    (beginning-of-line)
    (funcall goto)))

(defun pendrel--next-error (count reset)
  "Open the passage of the COUNTth hit from here, or from the top when RESET."
  (pendrel--next-line count reset #'pendrel-search-goto))

(defun pendrel--listing-map (goto)
  "A keymap over `compilation-mode-map' where RET calls GOTO."
  (let ((map (make-sparse-keymap)))
    (set-keymap-parent map compilation-mode-map)
    (define-key map (kbd "RET") goto)
    map))

(defun pendrel--start-listing (option words mode buffer-name)
  "Run the program with OPTION and the typed WORDS into a buffer of MODE.
The buffer is called BUFFER-NAME; each word or phrase reaches the program as
one argument, quoted for the shell."
  (let ((default-directory (file-name-as-directory (pendrel--folder))))
    (compilation-start
     (mapconcat #'shell-quote-argument
                (cons pendrel-program (apply #'pendrel--arguments option (pendrel-search-arguments words)))
                " ")
     mode
     (lambda (_) buffer-name))))

(defvar pendrel-search-mode-map (pendrel--listing-map #'pendrel-search-goto)
  "Keys of the search buffer: RET opens the passage of the hit on the line.")

(define-compilation-mode pendrel-search-mode "Pendrel-Search"
  "The hits of pendrel --search, one line each: the reference, a tab, the line."
  (setq-local compilation-error-regexp-alist nil)
  (setq-local next-error-function #'pendrel--next-error))

(defun pendrel-search-arguments (words)
  "The program's arguments for the typed WORDS.
They are split at blanks, a \"quoted phrase\" kept as one argument without
its quotes (an unclosed one runs to the end); nothing else in them means
anything."
  (let ((arguments nil)
        (start 0))
    (while (string-match "[ \t]*\\(?:\"\\([^\"]*\\)\"?\\|\\([^ \t]+\\)\\)" words start)
      (push (or (match-string 1 words) (match-string 2 words)) arguments)
      (setq start (match-end 0)))
    (nreverse arguments)))

(defun pendrel-search (words)
  "List the passages that hold all of WORDS (\"two words\" is a phrase).
Each word or phrase reaches the program as one argument, quoted for the
shell: nothing typed is run."
  (interactive "sSearch the manual for: ")
  (pendrel--start-listing "--search" words #'pendrel-search-mode "*pendrel search*"))

(defun pendrel-term-goto ()
  "Open the passage of the reference on this line; return its buffer."
  (interactive)
  (let ((line (buffer-substring-no-properties (line-beginning-position) (line-end-position))))
    (unless (string-match "\\`[^\t]+\t\\([^\t]+\\)\\'" line)
      (user-error "No reference on this line"))
    (pendrel-show (match-string 1 line))))

(defun pendrel--term-next-error (count reset)
  "Open the passage of the COUNTth reference from here, or from the top when RESET."
  (pendrel--next-line count reset #'pendrel-term-goto))

(defvar pendrel-term-mode-map (pendrel--listing-map #'pendrel-term-goto)
  "Keys of the terms buffer: RET opens the passage of the reference on the line.")

(define-compilation-mode pendrel-term-mode "Pendrel-Term"
  "The references of pendrel --term, one line each: the term, a tab, the reference."
  (setq-local compilation-error-regexp-alist nil)
  (setq-local next-error-function #'pendrel--term-next-error))

(defun pendrel-term (words)
  "List the references of the index of terms' entries whose term holds WORDS.
The words reach the program as arguments, quoted for the shell, as for
`pendrel-search': nothing typed is run."
  (interactive "sTerm of the index: ")
  (pendrel--start-listing "--term" words #'pendrel-term-mode "*pendrel term*"))

(provide 'pendrel)
;;; pendrel.el ends here
